// What the rows of the brush preset list and of the gallery share: a row object that shows a picture in a frame,
// the pictures read from files, and the placeholder shown for one that cannot be read.
#pragma once

#include <optional>
#include <string>

#include "platform/gpu/texture.h"
#include "platform/scene/scene_object.h"

namespace vt {

class ui_menu;

/// A list row: a framed panel of `size` canvas units whose child "thumb" shows a picture. Taps on it reach the menu
/// `menu` as its row `index`. Returns the row, placed under the interface canvas "Canvas".
SceneObject& makePictureRow(const std::string& name, Vec2 size, ui_menu& menu, int index);
/// Shows `picture` on a row made by makePictureRow: filling the frame, or whole in its own shape.
void showPicture(SceneObject& row, const TexturePtr& picture, bool keepShape = false);
/// The row's index and its menu, for a row that moved in its list.
void setRowIndex(SceneObject& row, int index);

/// A PNG or JPEG file as a texture, or none when it is missing or cannot be decoded.
TexturePtr readPicture(const std::string& path);
/// The picture shown for a file whose preview cannot be read: blank paper crossed by a thin grey diagonal, so the
/// row still stands for its file.
TexturePtr placeholderPicture(IVec2 size);

}  // namespace vt
