// The looks of the widget shader (shaders/widgets/widget.glsl) and the materials that draw them.
#pragma once

#include "platform/gpu/material.h"
#include "platform/scene/scene_object.h"

namespace vt {

/// The shader's "_type".
enum class WidgetLook {
    Panel = 0,      ///< a frosted rounded panel with a soft shadow, and an icon when it has one
    Button = 1,     ///< a tool button: its icon over a faint well that shows the press
    Track = 2,      ///< a slider track, filled up to its value
    Highlight = 3,  ///< the mark behind the active tool
    Knob = 4,
    ColourPlane = 5,
    HueStrip = 6,
    Backdrop = 7,  ///< the dim behind a modal dialog
    Marker = 8,    ///< the markers of the colour widgets
    Picture = 9,   ///< a framed picture: carousel items
    Notch = 10,    ///< the hue strip's marker
    Hidden = 11,   ///< draws nothing: a quad that only takes presses
    Swatch = 12,   ///< a colour chip: "_color" on a world widget, the image's colour on the canvas interface
};

/// A material of the world-space widget shader with that look; with an icon from assets/icons when named.
MaterialPtr widgetMaterial(WidgetLook look, std::string_view icon = "");
/// The same for images of the canvas interface.
MaterialPtr widgetUiMaterial(WidgetLook look, std::string_view icon = "");
/// The status line's pill and its text, on an object that already has its rectangle; both hidden until a text comes.
void makeStatusPill(SceneObject& line, float fontSize);
/// A line icon of assets/icons rendered at `pixels` on its long side; null when there is none.
TexturePtr widgetIcon(std::string_view name, int pixels = 96);
/// Gives a material its icon.
void setIcon(Material& material, std::string_view name);

}  // namespace vt
