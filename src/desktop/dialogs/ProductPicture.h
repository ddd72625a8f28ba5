#pragma once
// The product's picture in the About box, drawn here rather than stored: a rural
// road climbing between fields under a grade line and its stations.
#include <QImage>

namespace desktop {

inline constexpr int kProductPictureWidth = 383;
inline constexpr int kProductPictureHeight = 326;

// 383 x 326 pixels with a transparent background outside the drawing's frame.
QImage DrawProductPicture();

}  // namespace desktop
