#pragma once
// The about box's photo picture (imPhoto), shown when the box is opened
// with Shift held. Drawn by scripts/make_about_photo; 100 x 60 pixels.

#include <QPixmap>

namespace lrv {

inline constexpr const char* kAboutPhotoResource = ":/info/images/about_photo.png";
inline QPixmap AboutPhoto() { return QPixmap(QString::fromLatin1(kAboutPhotoResource)); }

}  // namespace lrv
