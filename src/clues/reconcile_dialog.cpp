/*
 * Shows the result of CompareVersions, computed once in the constructor. The stored lines and the
 * current lines sit in two read-only panes side by side in a splitter, above a row holding Apply
 * and Cancel. The second heading follows the splitter whenever it moves or the dialog resizes, and
 * clicks in the panes move the focus to the button row.
 */
#include "reconcile_dialog.h"

#include "clue_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace quadrel {

namespace {

constexpr int kLabelIndent = 25;

// The panes only display text: no wrapping, both scroll bars always shown, no text interaction or
// focus, and the base colour taken from the button colour. Each line goes through displayText, so
// empty squares show as middle dots.
QPlainTextEdit* memo(const char* name, const QList<QByteArray>& lines) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setTextInteractionFlags(Qt::NoTextInteraction);
    m->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(10);
    m->setFont(font);
    QPalette p = m->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    m->setPalette(p);
    QStringList text;
    for (const QByteArray& line : lines)
        text.append(displayText(line));
    m->setPlainText(text.join(u'\n'));
    return m;
}

} // namespace

ReconcileDialog::ReconcileDialog(const PuzzleRecord& stored, const PuzzleRecord& current, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , comparison_(CompareVersions(stored, current)) {
    setObjectName(QStringLiteral("ReconcileForm"));
    setWindowTitle(QStringLiteral("Reconciled"));
    resize(kDesignWidth, kDesignHeight);

    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(24);
    Label1 = new QLabel(QStringLiteral("Original Puzzle"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Current Puzzle"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));

    OrgList = memo("OrgList", comparison_.storedLines);
    NewList = memo("NewList", comparison_.currentLines);
    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(6);
    Splitter1->setOpaqueResize(true);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(OrgList);
    Splitter1->addWidget(NewList);
    // The stretch is on the second pane, so when the dialog grows the right pane takes the extra
    // width.
    Splitter1->setStretchFactor(1, 1);
    // 336 + 6 + 336 = 678, so the two panes and the handle fill the design width.
    Splitter1->setSizes({336, kDesignWidth - 336 - 6});
    connect(Splitter1, &QSplitter::splitterMoved, this, &ReconcileDialog::Splitter1Moved);
    for (QPlainTextEdit* m : {OrgList, NewList})
        m->viewport()->installEventFilter(this);

    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(55);
    Panel2->setFocusPolicy(Qt::StrongFocus);
    ApplyBtn = new QPushButton(QStringLiteral("Apply"));
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(ApplyBtn, &QPushButton::clicked, this, &ReconcileDialog::applyMatches);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(Panel2);
    buttons->addStretch(1);
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(Panel2);
    Label1->move(kLabelIndent, 4);
    Splitter1Moved();
}

void ReconcileDialog::Splitter1Moved() {
    // Panel1 and the splitter share their left edge.
    Label2->adjustSize();
    // The heading sits 25 pixels into the right pane; with the initial sizes that is 336 + 6 + 25
    // = 367.
    Label2->move(Splitter1->sizes().value(0) + Splitter1->handleWidth() + kLabelIndent, 4);
}

void ReconcileDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A resize can change the pane widths without the handle being dragged, so the heading is
    // placed again.
    Splitter1Moved();
}

bool ReconcileDialog::eventFilter(QObject* watched, QEvent* event) {
    // The memos never hold the focus or a caret.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == OrgList->viewport() || watched == NewList->viewport()))
        Panel2->setFocus();
    // The press is passed on rather than consumed, so the pane still receives it.
    return QDialog::eventFilter(watched, event);
}

} // namespace quadrel
