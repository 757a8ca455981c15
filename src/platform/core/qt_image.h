// For the platform layer's own use.
#pragma once

#include <QImage>

#include "platform/core/bitmap.h"

namespace vt {

Bitmap fromQImage(const QImage& image);

}  // namespace vt
