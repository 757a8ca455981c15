// The controls of the painting scene, which the shell on "buffer" places and refreshes.
#pragma once

namespace vt {

void buildPaintingControls();
/// The object templates of the painting scene's popups and rows.
void definePaintingTemplates();

}  // namespace vt
