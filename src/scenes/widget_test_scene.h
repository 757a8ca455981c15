// The widget test scene ("--scene widgets"): every widget of the toolkit over a picture of black, white and
// coloured paint, so that legibility can be judged and every widget driven.
#pragma once

namespace vt {

void buildWidgetTestScene();
/// The object templates the widgets of the scene make their rows and panels from.
void defineWidgetTemplates();

}  // namespace vt
