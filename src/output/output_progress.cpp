/*
 * Shows a small status window while an output is made, and carries out each output by passing it
 * to the matching quadrel function with the grid font from the settings. A manuscript write
 * records its file as the output path only when it succeeds, and later clipboard picture copies
 * take their description from that path's file name. showAndRun places and shows the window, then
 * RunProgress drives the bar while the waits let it repaint.
 */
#include "output_progress.h"

#include "clipboard_export.h"
#include "rtf_manuscript.h"
#include "settings.h"
#include "wait.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quadrel {

OutputProgress::OutputProgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , ProgBar(new QProgressBar)
    , OutLbl(new QLabel) {
    setObjectName(QStringLiteral("XwdOutputForm"));
    setFixedSize(400, 56);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xD7, 0xE4, 0xF2));
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // The range 0 to 100 matches RunProgress, whose ten steps of 10 from the starting 0 end
    // exactly at the top.
    ProgBar->setRange(0, 100);
    ProgBar->setValue(0);
    ProgBar->setTextVisible(false);
    ProgBar->setFixedHeight(30);
    OutLbl->setAlignment(Qt::AlignCenter);
    OutLbl->setFixedHeight(20);
    layout->addWidget(ProgBar);
    layout->addWidget(OutLbl);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void OutputProgress::setText(const QString& text) { OutLbl->setText(text); }
QString OutputProgress::text() const { return OutLbl->text(); }
int OutputProgress::progress() const { return ProgBar->value(); }

namespace {

// "Arial" is the default passed to ReadSetting for when "FontName" holds no value.
QString gridFontName() { return ReadSetting(QStringLiteral("FontName"), "Arial"); }

} // namespace

QString OutputProgress::WriteRtfManuscript(const QString& fileName, const PuzzleRecord& record) {
    const QByteArray document =
        RtfManuscript(record, manuscriptTitle(fileName), statisticsLine, readManuscriptAddress());
    // Because the path changes only after a complete write, a failed write leaves later pictures
    // described by the previous file's name.
    QString error = writeOutputFile(fileName, document);
    if (error.isEmpty())
        outputPath = fileName;
    return error;
}

void OutputProgress::CopyGridPicture(const PuzzleRecord& record, PictureKind kind) {
    // lastIndexOf gives -1 when there is no slash, so the +1 makes the whole path the description;
    // an empty path, as for plain copies, gives an empty one.
    const QString description = outputPath.mid(outputPath.lastIndexOf(u'/') + 1);
    quadrel::CopyGridPicture(record, kind, gridFontName(), description);
}

void OutputProgress::CopyCluesText(const PuzzleRecord& record) { quadrel::CopyCluesText(record); }

QString OutputProgress::SaveGridMetafiles(const QString& path, const PuzzleRecord& record,
                                          PictureFileFormat format) {
    return quadrel::SaveGridMetafiles(path, record, gridFontName(), format);
}

void OutputProgress::showAndRun() {
    if (QWidget* p = parentWidget()) {
        // Centres on the parent's top-level window frame rather than on the parent widget itself.
        const QRect area = p->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    WaitMilliseconds(5);
    RunProgress();
}

void OutputProgress::RunProgress() {
    for (int i = 0; i < 10; ++i) {
        WaitMilliseconds(25);
        ProgBar->setValue(ProgBar->value() + 10);
    }
    WaitMilliseconds(750);
}

} // namespace quadrel
