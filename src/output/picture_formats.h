#pragma once

#include "grid_picture.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

namespace quadrel {

// The grid font as this program measures it, for a text `height` units high
// (ascent + descent, as a positive font height means on Windows): the size of
// its em and where its baseline lies below the top. Needs a QGuiApplication.
struct PictureFontSize {
    double em = 0;
    double ascent = 0;
};
PictureFontSize pictureFontSize(const QString& family, int height);
// The grid font, bold, drawn from its outlines without hinting.
QFont pictureQFont(const QString& family);
// The advance of each character of `text` in the grid font `height` units
// high, in whole units, as a metafile's spacing array holds them.
std::vector<int> pictureAdvances(const QString& family, int height, const QString& text);

// Where the text of a picture lies for a renderer: the top of its box, and
// for centred text the middle of its square.
int pictureTextTop(const PictureText& text);
int pictureTextCentre(const PictureText& text);

// The picture as SVG 1.1: the squares as rectangles, the text as text in the
// grid font, centred by the reader (text-anchor middle). One unit is one px.
QByteArray gridPictureSvg(const GridPicture& picture, const QString& title = QString());

// The picture painted at `pixelsPerUnit` pixels a unit on white, with its
// resolution set so that it shows at the metafile's size (96 units an inch).
QImage gridPictureImage(const GridPicture& picture, int pixelsPerUnit);

// The picture as Encapsulated PostScript, 96 units an inch; the letters
// centred by the printer's own measure of them (stringwidth), in the grid
// font re-encoded for Windows-1252 (Helvetica-Bold where the printer lacks it).
QByteArray gridPictureEps(const GridPicture& picture, const QString& title = QString());

// The PostScript name of the bold face of a family ("Arial" -> "Arial-BoldMT").
QByteArray postScriptBoldName(const QString& family);

} // namespace quadrel
