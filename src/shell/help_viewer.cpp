/*
 * Builds the help window from a help project XML resource: readHelpProject() parses its title,
 * start page, nested contents topics and keyword index, and the viewer turns them into a tree and
 * a list beside a QTextBrowser. Navigation from the tree, the index and the Contents action goes
 * through showTopic(), which maps a ref to a qrc URL. The browser's sourceChanged signal then
 * drives markContentsFor(), which selects the matching tree item with the tree's signals blocked.
 * As the user types in the index tab, the first keyword matching by prefix, else by substring, is
 * selected, and the search box passes arrow and page keys to the list.
 */
#include "help_viewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <algorithm>

namespace quadrel {

namespace {

const QString kHelpProject = QStringLiteral(":/help/help.xml");
// Each tree and list item carries its page ref under this role; tree items hold it in column 0.
constexpr int kRefRole = Qt::UserRole;

// Recursive: reads the child elements of the current element up to its end. Each <topic> takes its
// title and ref attributes and its nested topics, and any other element is skipped with everything
// inside it.
QList<HelpTopic> readTopics(QXmlStreamReader& xml) {
    QList<HelpTopic> topics;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("topic")) {
            HelpTopic topic;
            topic.title = xml.attributes().value(QLatin1String("title")).toString();
            topic.ref = xml.attributes().value(QLatin1String("ref")).toString();
            topic.children = readTopics(xml);
            topics.append(topic);
        } else {
            xml.skipCurrentElement();
        }
    }
    return topics;
}

// The page part of a reference, without its anchor.
QString pageOf(const QString& ref) {
    // Keeps what precedes the first '#': "designing.html#symmetry" gives "designing.html", and a
    // ref without '#' comes back whole.
    return ref.section(u'#', 0, 0);
}

} // namespace

QUrl helpUrl(const QString& ref) {
    // Plain concatenation; the ref is not encoded or checked.
    return QUrl(QStringLiteral("qrc:/help/") + ref);
}

HelpProject readHelpProject(const QString& path) {
    HelpProject project;
    QFile file(path);
    // An unopenable file gives a default project, which the viewer shows with its fallback title
    // and an "index.html" start page.
    if (!file.open(QIODevice::ReadOnly))
        return project;
    QXmlStreamReader xml(&file);
    // The root element must be <help>; any other root gives an empty project too.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("help"))
        return project;
    project.title = xml.attributes().value(QLatin1String("title")).toString();
    project.start = xml.attributes().value(QLatin1String("start")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("contents")) {
            project.contents = readTopics(xml);
        } else if (xml.name() == QLatin1String("index")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("keyword"))
                    project.keywords.append({xml.attributes().value(QLatin1String("text")).toString(),
                                             xml.attributes().value(QLatin1String("ref")).toString()});
                // Moves past the end of each child of the index, keyword or not, so the loop
                // continues with the next sibling.
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // A parse error anywhere discards everything read, even sections already complete.
    if (xml.hasError())
        return {};
    // stable_sort keeps keywords whose text is equal ignoring case in file order, and the list
    // widget is filled in this order.
    std::stable_sort(project.keywords.begin(), project.keywords.end(),
                     [](const HelpKeyword& a, const HelpKeyword& b) {
                         return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
                     });
    return project;
}

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , project_(readHelpProject(kHelpProject)) {
    setObjectName(QStringLiteral("HelpViewer"));
    // An open help window never keeps Quadrel running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(project_.title.isEmpty() ? QStringLiteral("Quadrel 7 Help") : project_.title);
    setWindowIcon(QIcon(QStringLiteral(":/desktop/quadrel.svg")));
    resize(960, 680);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpPage"));
    // Links whose scheme is not a local one go to the system's browser; qrc pages stay in this
    // browser.
    browser_->setOpenExternalLinks(true);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->document()->setDocumentMargin(18);

    // Contents
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("HelpContents"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    addTopics(nullptr, project_.contents);
    tree_->expandAll();
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, kRefRole).toString()); });
    // Both a click and keyboard activation open the topic; items with an empty ref open nothing.
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, kRefRole).toString()); });

    // Index
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(6, 8, 6, 6);
    auto* prompt = new QLabel(QStringLiteral("Type in the keyword to find:"));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setClearButtonEnabled(true);
    prompt->setBuddy(search_);
    keywords_ = new QListWidget;
    keywords_->setObjectName(QStringLiteral("HelpKeywords"));
    for (const HelpKeyword& keyword : project_.keywords) {
        auto* item = new QListWidgetItem(keyword.text, keywords_);
        item->setData(kRefRole, keyword.ref);
    }
    auto* display = new QPushButton(QStringLiteral("Display"));
    indexLayout->addWidget(prompt);
    indexLayout->addWidget(search_);
    indexLayout->addWidget(keywords_, 1);
    indexLayout->addWidget(display, 0, Qt::AlignRight);
    // textEdited fires only for user edits, not setText(), which is why showIndex() calls
    // findKeyword() itself.
    connect(search_, &QLineEdit::textEdited, this, &HelpViewer::findKeyword);
    connect(search_, &QLineEdit::returnPressed, this, [this] { openKeyword(keywords_->currentItem()); });
    connect(keywords_, &QListWidget::itemActivated, this, &HelpViewer::openKeyword);
    connect(display, &QPushButton::clicked, this, [this] { openKeyword(keywords_->currentItem()); });
    // Up and down in the search box walk the list, as in a combo box.
    search_->installEventFilter(this);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("HelpSidePanel"));
    tabs_->addTab(tree_, QStringLiteral("Contents"));
    tabs_->addTab(indexPage, QStringLiteral("Index"));
    tabs_->setDocumentMode(true);

    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    // Extra width goes to the page; the initial sizes add up to the window's 960-pixel width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 690});
    splitter->setChildrenCollapsible(false);

    auto* bar = new QToolBar;
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    QAction* forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Contents"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Disabled until the browser reports history through backwardAvailable and forwardAvailable.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, &HelpViewer::showContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::markContentsFor);

    // Escape closes the window; the action lives on the widget, so the shortcut works while this
    // window has focus.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::addTopics(QTreeWidgetItem* parent, const QList<HelpTopic>& topics) {
    for (const HelpTopic& topic : topics) {
        // Top-level topics become items of tree_, nested ones children of their parent's item, in
        // file order.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, topic.title);
        item->setData(0, kRefRole, topic.ref);
        item->setToolTip(0, topic.title);
        addTopics(item, topic.children);
    }
}

void HelpViewer::showContents() {
    tabs_->setCurrentIndex(0);
    // Falls back to "index.html" when the project names no start page.
    showTopic(project_.start.isEmpty() ? QStringLiteral("index.html") : project_.start);
    bringToFront();
    tree_->setFocus();
}

void HelpViewer::showIndex(const QString& keyword) {
    tabs_->setCurrentIndex(1);
    search_->setText(keyword);
    findKeyword(keyword);
    // A start page is loaded only when no page has been shown yet, so an open page stays while the
    // index is searched.
    if (browser_->source().isEmpty())
        showTopic(project_.start.isEmpty() ? QStringLiteral("index.html") : project_.start);
    bringToFront();
    search_->setFocus();
    search_->selectAll();
}

void HelpViewer::showTopic(const QString& ref) {
    // Topics without a ref are headings only and open nothing.
    if (ref.isEmpty())
        return;
    const QUrl url = helpUrl(ref);
    // Asking for the page already shown reloads it in place.
    if (browser_->source() == url)
        browser_->reload();
    else
        browser_->setSource(url);
}

void HelpViewer::bringToFront() {
    // A minimized window is restored first; raise and activate then bring it above the main
    // window.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// Selects the first keyword that begins with the text, else the first that
// contains it, the way a printed index is searched.
void HelpViewer::findKeyword(const QString& text) {
    const QString wanted = text.trimmed();
    if (keywords_->count() == 0)
        return;
    int found = -1;
    // Each pass stops at its first hit; the substring pass runs only when no keyword begins with
    // the text.
    for (int i = 0; i < keywords_->count() && found < 0 && !wanted.isEmpty(); ++i)
        if (keywords_->item(i)->text().startsWith(wanted, Qt::CaseInsensitive))
            found = i;
    for (int i = 0; i < keywords_->count() && found < 0 && !wanted.isEmpty(); ++i)
        if (keywords_->item(i)->text().contains(wanted, Qt::CaseInsensitive))
            found = i;
    // An empty box selects the first keyword. With "Grid symmetry" and "Symmetry" listed, typing
    // "sym" selects "Symmetry" in the prefix pass, never reaching "Grid symmetry".
    if (wanted.isEmpty())
        found = 0;
    // No match clears the current row, so Return and Display then open nothing.
    if (found < 0) {
        keywords_->clearSelection();
        keywords_->setCurrentRow(-1);
        return;
    }
    keywords_->setCurrentRow(found);
    // The match is scrolled to the top so the keywords after it stay in view.
    keywords_->scrollToItem(keywords_->item(found), QAbstractItemView::PositionAtTop);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list moves its current row, and returning true keeps the line edit from handling
            // the key as well.
            QCoreApplication::sendEvent(keywords_, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::openKeyword(QListWidgetItem* item) {
    // A null item, from an empty or unmatched search, is ignored.
    if (item)
        showTopic(item->data(kRefRole).toString());
}

// Keeps the contents tree on the page being read.
void HelpViewer::markContentsFor(const QUrl& url) {
    // Only the file name is compared, so the URL's folder part is ignored. The first pass wants
    // the same page with the same anchor, or any item of the page when the URL has none; the
    // second takes any item of the page, so "designing.html#grids" selects the "designing.html"
    // item when no item has that anchor.
    const QString page = url.fileName();
    QTreeWidgetItem* best = nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it && !best; ++it) {
        const QString ref = (*it)->data(0, kRefRole).toString();
        if (pageOf(ref) == page && (ref.section(u'#', 1) == url.fragment() || url.fragment().isEmpty()))
            best = *it;
    }
    for (QTreeWidgetItemIterator it(tree_); *it && !best; ++it)
        if (pageOf((*it)->data(0, kRefRole).toString()) == page)
            best = *it;
    // With no match the tree keeps its current item; signals are blocked while it changes.
    if (best) {
        const QSignalBlocker block(tree_);
        tree_->setCurrentItem(best);
    }
}

} // namespace quadrel
