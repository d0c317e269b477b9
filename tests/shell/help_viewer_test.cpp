/*
 * Checks the help built into the resources: every reference in the project file and every link
 * between pages must reach a page and an anchor that exist, and the viewer's contents tab, sorted
 * keyword index and search box must lead to the right pages. The helpers read pages straight from
 * :/help, so the link check does not go through the viewer's own loading. brokenReason turns a
 * reference into an empty string when it resolves, or into the reason it does not.
 */
#include "help_viewer.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

using namespace quadrel;

namespace {

const QString kProject = QStringLiteral(":/help/help.xml");

QString pageText(const QString& page) {
    QFile file(QStringLiteral(":/help/") + page);
    // A missing page and an unreadable one both give an empty string, which brokenReason then
    // reports as a missing page.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Empty when `ref` names an existing page and, if it has one, an anchor in it.
QString brokenReason(const QString& ref) {
    // For "clues.html#top" the page is "clues.html" and the anchor "top"; without '#' the anchor
    // is empty and only the page is checked.
    const QString page = ref.section(u'#', 0, 0);
    const QString anchor = ref.section(u'#', 1);
    const QString text = pageText(page);
    if (text.isEmpty())
        return QStringLiteral("no page ") + page;
    // The anchor counts only when the page text holds a literal name="..." attribute for it.
    if (!anchor.isEmpty() && !text.contains(QStringLiteral("name=\"%1\"").arg(anchor)))
        return QStringLiteral("no anchor ") + anchor;
    return {};
}

// Walks the contents tree depth first, adding each topic's reference before its children's.
void collect(const QList<HelpTopic>& topics, QStringList& refs) {
    for (const HelpTopic& topic : topics) {
        refs << topic.ref;
        collect(topic.children, refs);
    }
}

} // namespace

class HelpTest : public test::QuadrelTest {};

// Every contents entry, keyword and link between pages leads somewhere.
TEST_F(HelpTest, EveryReferenceLeadsToAnExistingPageAndAnchor) {
    const HelpProject project = readHelpProject(kProject);
    ASSERT_FALSE(project.contents.isEmpty());
    ASSERT_GT(project.keywords.size(), 50);
    // The start page, every contents entry and every keyword are checked together with the links
    // gathered below.
    QStringList refs{project.start};
    collect(project.contents, refs);
    for (const HelpKeyword& keyword : project.keywords)
        refs << keyword.ref;

    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    ASSERT_GT(pages.size(), 10);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QString& page : pages) {
        for (const QRegularExpressionMatch& m : href.globalMatch(pageText(page))) {
            QString target = m.captured(1);
            if (target.contains(u':') || target.endsWith(QLatin1String(".css")))
                continue; // external addresses and the style sheet
            // A same-page link such as "#top" in clues.html is checked as "clues.html#top".
            if (target.startsWith(u'#'))
                target = page + target;
            refs << target;
        }
    }
    QStringList broken;
    for (const QString& ref : refs)
        if (const QString why = brokenReason(ref); !why.isEmpty())
            broken << ref + QStringLiteral(": ") + why;
    // The broken references are gathered first, so a single failure lists all of them.
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}

TEST_F(HelpTest, ContentsOpensTheFirstPageWithTheContentsTree) {
    HelpViewer viewer;
    viewer.showContents();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.sidePanel()->currentIndex(), 0);
    EXPECT_EQ(viewer.page()->source(), helpUrl(QStringLiteral("index.html")));
    EXPECT_EQ(viewer.page()->documentTitle(), QStringLiteral("Quadrel 7 Help"));
    ASSERT_NE(viewer.contentsTree()->currentItem(), nullptr);
    EXPECT_EQ(viewer.contentsTree()->currentItem()->text(0), QStringLiteral("Quadrel 7 Help"));

    // Following a link keeps the tree on the page being read.
    viewer.showTopic(QStringLiteral("clues.html"));
    EXPECT_EQ(viewer.contentsTree()->currentItem()->text(0), QStringLiteral("Writing clues"));
}

TEST_F(HelpTest, IndexWithAnEmptyKeywordListsEveryKeywordInOrder) {
    HelpViewer viewer;
    viewer.showIndex(QString());
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.sidePanel()->currentIndex(), 1);
    EXPECT_TRUE(viewer.searchBox()->text().isEmpty());
    const QListWidget* list = viewer.keywordList();
    ASSERT_EQ(list->count(), readHelpProject(kProject).keywords.size());
    EXPECT_EQ(list->currentRow(), 0);
    // Neighbouring keywords must be in order when letter case is ignored.
    for (int i = 1; i < list->count(); ++i)
        EXPECT_LE(QString::compare(list->item(i - 1)->text(), list->item(i)->text(), Qt::CaseInsensitive), 0);
}

TEST_F(HelpTest, TypingInTheSearchBoxFindsAKeywordAndEnterShowsItsPage) {
    HelpViewer viewer;
    viewer.showIndex(QString());
    struct Case {
        const char* typed;
        const char* found; // nullptr: nothing matches
    };
    const Case cases[] = {
        {"sym", "Symmetry"},           // beginning of a keyword
        {"SAVE A", "Save As"},         // letter case does not matter
        {"limit", "Word limit (179)"}, // else anywhere inside one
        {"zzzz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // keyClicks adds to what is already in the box, so the box is cleared before each case.
        viewer.searchBox()->clear();
        QTest::keyClicks(viewer.searchBox(), QString::fromLatin1(c.typed));
        const QListWidgetItem* item = viewer.keywordList()->currentItem();
        if (c.found) {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text(), QString::fromLatin1(c.found));
        } else {
            // When nothing matches, no row stays current.
            EXPECT_EQ(item, nullptr);
        }
    }
    viewer.searchBox()->clear();
    QTest::keyClicks(viewer.searchBox(), QStringLiteral("symm"));
    // Return opens the current keyword's page: "symm" selects Symmetry, whose reference is an
    // anchor on edit-tab.html.
    QTest::keyClick(viewer.searchBox(), Qt::Key_Return);
    EXPECT_EQ(viewer.page()->source(), helpUrl(QStringLiteral("edit-tab.html#symmetry")));

    // A keyword asked for by the caller is found the same way.
    viewer.showIndex(QStringLiteral("Reconcile"));
    // The requested keyword is placed in the search box, and "Reconcile", being the beginning of a
    // keyword, picks "Reconcile Clues".
    EXPECT_EQ(viewer.searchBox()->text(), QStringLiteral("Reconcile"));
    ASSERT_NE(viewer.keywordList()->currentItem(), nullptr);
    EXPECT_EQ(viewer.keywordList()->currentItem()->text(), QStringLiteral("Reconcile Clues"));
}
