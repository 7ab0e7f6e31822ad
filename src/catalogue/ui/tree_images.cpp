/*
 * Draws the catalogue tree's node pictures with QPainter at run time, so no image files are
 * needed. DrawTreeImage picks the shape from index / 2: closed folder, open folder, plain page, or
 * one of three pages that get the plain page first and a mark painted over it. For odd indexes it
 * then runs Brighten over the finished image. Every shape is drawn in a 16-unit square that the
 * painter scales by the device pixel ratio. TreeImages draws each index once in its constructor
 * and afterwards hands out the stored pixmaps.
 */
#include "catalogue/ui/tree_images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace lrv {
namespace {

// Drawing happens in a 16 by 16 unit square; half-unit coordinates put a
// one-unit outline exactly on a pixel row at ratio 1.

QLinearGradient Vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
  // The gradient is given in painter units, so after scaling it still spans exactly the shape it
  // fills.
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  return g;
}

// Round joins and caps keep the corners of these small outlines soft once antialiased.
QPen Outline(const QColor& colour, qreal width = 1.0) {
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The back of a folder with its tab on the left.
QPainterPath FolderBack() {
  // Starts bottom left, goes up the left side and round the corner to the tab, slopes down at (7,
  // 4) into the rest of the top edge, then runs down the right side; closeSubpath draws the bottom
  // edge.
  QPainterPath p;
  p.moveTo(1.5, 13.5);
  p.lineTo(1.5, 3.5);
  p.quadTo(1.5, 2.5, 2.5, 2.5);
  p.lineTo(5.5, 2.5);
  p.lineTo(7.0, 4.0);
  p.lineTo(13.5, 4.0);
  p.quadTo(14.5, 4.0, 14.5, 5.0);
  p.lineTo(14.5, 13.5);
  p.closeSubpath();
  return p;
}

const QColor kFolderLine(0xA8, 0x74, 0x12);

// The back is drawn before the front, so the front covers its lower part and only the tab and a
// strip of the back stay visible; the glint uses a translucent pale pen (alpha 220).
void DrawClosedFolder(QPainter& p) {
  p.setPen(Outline(kFolderLine));
  p.setBrush(Vertical(2.5, 13.5, QColor(0xF2, 0xC9, 0x5C), QColor(0xD9, 0x9A, 0x22)));
  p.drawPath(FolderBack());
  // The front cover, a shade lighter, with a glint along its top edge.
  QPainterPath front;
  front.addRoundedRect(QRectF(1.5, 5.5, 13.0, 8.0), 1.0, 1.0);
  p.setBrush(Vertical(5.5, 13.5, QColor(0xFF, 0xE3, 0x8E), QColor(0xF0, 0xB6, 0x3C)));
  p.drawPath(front);
  p.setPen(Outline(QColor(255, 247, 214, 220)));
  p.drawLine(QPointF(2.8, 6.7), QPointF(13.2, 6.7));
}

// Order matters: back, then the sheet, then the folded front over the sheet, so the sheet shows
// only above y 7.5.
void DrawOpenFolder(QPainter& p) {
  p.setPen(Outline(kFolderLine));
  p.setBrush(Vertical(2.5, 13.5, QColor(0xE0, 0xAE, 0x45), QColor(0xC7, 0x88, 0x1A)));
  p.drawPath(FolderBack());
  // A sheet of paper inside.
  p.setPen(Outline(QColor(0x9A, 0xA4, 0xB0)));
  p.setBrush(QColor(0xFB, 0xFC, 0xFE));
  p.drawRect(QRectF(3.5, 3.5, 9.0, 6.0));
  // The front cover folded down towards the viewer.
  QPainterPath front;
  front.moveTo(3.5, 7.5);
  front.lineTo(15.5, 7.5);
  front.lineTo(13.0, 13.5);
  front.lineTo(1.0, 13.5);
  front.closeSubpath();
  p.setPen(Outline(kFolderLine));
  p.setBrush(Vertical(7.5, 13.5, QColor(0xFF, 0xE6, 0x96), QColor(0xF2, 0xB9, 0x42)));
  p.drawPath(front);
  p.setPen(Outline(QColor(255, 248, 220, 220)));
  p.drawLine(QPointF(4.4, 8.7), QPointF(14.0, 8.7));
}

// A sheet with its top right corner folded; `fold` colours the fold.
void DrawPage(QPainter& p, const QColor& fold = QColor(0xD8, 0xDF, 0xE8)) {
  // The outline cuts the top right corner diagonally from (9.5, 1.5) to (13.5, 5.5); the triangle
  // painted next fills that cut as the folded flap, keeping the same outline pen.
  QPainterPath sheet;
  sheet.moveTo(2.5, 1.5);
  sheet.lineTo(9.5, 1.5);
  sheet.lineTo(13.5, 5.5);
  sheet.lineTo(13.5, 14.5);
  sheet.lineTo(2.5, 14.5);
  sheet.closeSubpath();
  p.setPen(Outline(QColor(0x6E, 0x7C, 0x8E)));
  p.setBrush(Vertical(1.5, 14.5, QColor(0xFF, 0xFF, 0xFF), QColor(0xE6, 0xEC, 0xF3)));
  p.drawPath(sheet);

  QPainterPath corner;
  corner.moveTo(9.5, 1.5);
  corner.lineTo(9.5, 5.5);
  corner.lineTo(13.5, 5.5);
  corner.closeSubpath();
  p.setBrush(fold);
  p.drawPath(corner);

  // Lines of text.
  p.setPen(QPen(QColor(0x8F, 0xA7, 0xC6), 1.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(4.0, 4.5), QPointF(8.0, 4.5));
  for (qreal y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(4.0, y), QPointF(12.0, y));
  p.drawLine(QPointF(4.0, 13.0), QPointF(9.0, 13.0));
}

void DrawNewPage(QPainter& p) {
  // The fold takes the mark's yellow so the two corners match.
  DrawPage(p, QColor(0xFF, 0xD5, 0x3A));
  // A yellow corner ribbon across the bottom right.
  QPainterPath mark;
  mark.moveTo(7.5, 14.5);
  mark.lineTo(13.5, 14.5);
  mark.lineTo(13.5, 8.5);
  mark.closeSubpath();
  p.setPen(Outline(QColor(0xC8, 0x8A, 0x00)));
  p.setBrush(Vertical(8.5, 14.5, QColor(0xFF, 0xE8, 0x60), QColor(0xF5, 0xB4, 0x00)));
  p.drawPath(mark);
}

void DrawFavouritePage(QPainter& p) {
  DrawPage(p);
  // The triangle reaches x 15.5, past the page's right edge at 13.5; the white stroke and the dot
  // inside it form the exclamation mark.
  QPainterPath triangle;
  triangle.moveTo(11.0, 6.5);
  triangle.lineTo(15.5, 14.5);
  triangle.lineTo(6.5, 14.5);
  triangle.closeSubpath();
  p.setPen(Outline(QColor(0x9E, 0x12, 0x12)));
  p.setBrush(Vertical(6.5, 14.5, QColor(0xFF, 0x6B, 0x5E), QColor(0xD3, 0x23, 0x1C)));
  p.drawPath(triangle);
  p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11.0, 9.2), QPointF(11.0, 11.4));
  p.drawPoint(QPointF(11.0, 13.2));
}

void DrawReadPage(QPainter& p) {
  DrawPage(p);
  QPainterPath tick;
  tick.moveTo(7.0, 10.0);
  tick.lineTo(9.8, 12.8);
  tick.lineTo(14.6, 6.4);
  p.setBrush(Qt::NoBrush);
  // The same path is stroked twice, first wide and dark, then narrow and light on top, which
  // leaves a dark border round a bright tick.
  p.setPen(QPen(QColor(0x1B, 0x6E, 0x20), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  p.setPen(QPen(QColor(0x4C, 0xC2, 0x45), 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
}

// The highlighted variant: every colour brighter, its hue and (almost) its
// saturation kept so it stays vivid; transparency untouched.
void Brighten(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    // Each scanline is read as QRgb words; the caller converts to Format_ARGB32 first, so the
    // colour channels are straight colour, not premultiplied by alpha.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      // Fully transparent pixels are skipped; every other pixel keeps its own alpha.
      if (alpha == 0) continue;
      QColor c = QColor::fromRgb(line[x]);
      float h, s, v, a;
      c.getHsvF(&h, &s, &v, &a);
      // Value moves 30% of the way towards 1 and saturation grows by 4%, capped at 1; for example
      // v 0.5 becomes 0.65, v 1 stays 1, s 0.9 becomes 0.936.
      v = v + (1.0f - v) * 0.3f;
      s = std::min(1.0f, s * 1.04f);
      // getHsvF reports a hue of -1 for achromatic colours; such a hue is passed on as 0.
      c.setHsvF(h < 0 ? 0 : h, s, v);
      line[x] = qRgba(c.red(), c.green(), c.blue(), alpha);
    }
  }
}

}  // namespace

QImage DrawTreeImage(int index, qreal devicePixelRatio) {
  // The pixel size is rounded: ratio 1.5 gives 24 pixels, ratio 1.25 gives 20.
  const int pixels = qRound(TreeImages::kSize * devicePixelRatio);
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // An index out of range yields a transparent image of full size rather than a null one.
  if (index < 0 || index >= TreeImages::kCount) return image;
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(devicePixelRatio, devicePixelRatio);
    // index / 2 chooses the shape and index % 2 the variant; for example index 7 draws the new
    // page (case 3) and is then brightened.
    switch (index / 2) {
      case 0: DrawClosedFolder(p); break;
      case 1: DrawOpenFolder(p); break;
      case 2: DrawPage(p); break;
      case 3: DrawNewPage(p); break;
      case 4: DrawFavouritePage(p); break;
      default: DrawReadPage(p); break;
    }
  }
  if (index % 2 == 1) {
    // Brighten works on straight colour, so the image leaves premultiplied form for it and returns
    // to that form afterwards.
    image = image.convertToFormat(QImage::Format_ARGB32);
    Brighten(image);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // Setting the ratio makes a 32-pixel image at ratio 2 lay out as 16 device-independent pixels.
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

TreeImages::TreeImages(qreal devicePixelRatio) {
  for (int i = 0; i < kCount; ++i) pixmaps_[static_cast<std::size_t>(i)] = QPixmap::fromImage(DrawTreeImage(i, devicePixelRatio));
}

const QPixmap& TreeImages::Pixmap(int index) const {
  // Returning a reference needs an object that outlives the call, hence the function-local static
  // null pixmap.
  static const QPixmap kNone;
  if (index < 0 || index >= kCount) return kNone;
  return pixmaps_[static_cast<std::size_t>(index)];
}

}  // namespace lrv
