#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace quadrel {

// The help pages, their contents tree and keyword index, as listed in
// :/help/help.xml.
struct HelpTopic {
    QString title;
    QString ref; // page file name, optionally with "#anchor"
    QList<HelpTopic> children;
};

struct HelpKeyword {
    QString text;
    QString ref;
};

struct HelpProject {
    QString title;
    QString start;
    QList<HelpTopic> contents;
    QList<HelpKeyword> keywords; // sorted by text, ignoring case
};

// Reads a help project file; an unreadable file gives an empty project.
HelpProject readHelpProject(const QString& path);

// The help window: the contents tree and the keyword index on the left, the
// page on the right. The main window creates one, opens it with showContents()
// or showIndex(), and closes it when the program ends.
class HelpViewer final : public QWidget {
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    ~HelpViewer() override;

    // Shows the window at the contents page with the contents tree.
    void showContents();
    // Shows the window at the keyword index with `keyword` in the search box.
    void showIndex(const QString& keyword);
    // Shows one page, for instance "designing.html#symmetry".
    void showTopic(const QString& ref);

    QTabWidget* sidePanel() const { return tabs_; }
    QTreeWidget* contentsTree() const { return tree_; }
    QListWidget* keywordList() const { return keywords_; }
    QLineEdit* searchBox() const { return search_; }
    QTextBrowser* page() const { return browser_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addTopics(QTreeWidgetItem* parent, const QList<HelpTopic>& topics);
    void bringToFront();
    void findKeyword(const QString& text);
    void openKeyword(QListWidgetItem* item);
    void markContentsFor(const QUrl& url);

    HelpProject project_;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QListWidget* keywords_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

// "qrc:/help/" + ref
QUrl helpUrl(const QString& ref);

} // namespace quadrel
