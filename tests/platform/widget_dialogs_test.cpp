// Our font window: the toolkit's font choice with a colour beside it.
#include "widget_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quadrel;

namespace {

// Shows the font window and, once it is up, lets `user` act in it.
std::optional<FontSelection> chooseWith(const FontSelection& current, const std::function<void(QDialog&)>& user) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        user(*dialog);
    });
    WidgetDialogs dialogs;
    return dialogs.chooseFont(FontRequest{QStringLiteral("Grid Font"), current});
}

void pressOk(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

} // namespace

TEST(FontWindow, OkWithoutChangesGivesBackWhatItWasGiven) {
    // "Arial" is not installed here: a stand-in face is shown, and the name is kept.
    for (const FontSelection& current : {FontSelection{"Arial", 13, 1, "clBlack"},
                                         FontSelection{"Times New Roman", 10, 2 | 4, "$00336699"},
                                         FontSelection{"DejaVu Sans", 9, 8, "clWindowText"}}) {
        SCOPED_TRACE(current.name.toStdString());
        EXPECT_EQ(chooseWith(current, pressOk), current);
    }
}

TEST(FontWindow, GivesTheChosenFaceAndColour) {
    const QString face = QFontDatabase::families().contains(QStringLiteral("DejaVu Serif"))
                             ? QStringLiteral("DejaVu Serif")
                             : QFontDatabase::families().value(0);
    const std::optional<FontSelection> chosen =
        chooseWith({"Arial", 11, 0, "clBlack"}, [&](QDialog& dialog) {
            QFont f(face);
            f.setPointSize(16);
            f.setItalic(true);
            dialog.findChild<QFontDialog*>()->setCurrentFont(f);
            auto* colours = dialog.findChild<QComboBox*>(QStringLiteral("ColourBox"));
            ASSERT_EQ(colours->count(), 16);
            colours->setCurrentIndex(colours->findData(QStringLiteral("clNavy")));
            pressOk(dialog);
        });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, face);
    EXPECT_EQ(chosen->size, 16);
    EXPECT_EQ(chosen->style, 2);
    EXPECT_EQ(chosen->colour, QStringLiteral("clNavy"));
}

TEST(FontWindow, CancelAndEscapeGiveNothing) {
    EXPECT_FALSE(chooseWith({"Arial", 11, 0, "clBlack"}, [](QDialog& dialog) {
                     dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                 }).has_value());
    // Escape in the font lists closes the whole window, not the lists alone.
    EXPECT_FALSE(chooseWith({"Arial", 11, 0, "clBlack"}, [](QDialog& dialog) {
                     QTest::keyClick(dialog.findChild<QFontDialog*>(), Qt::Key_Escape);
                 }).has_value());
}
