// A label of a scene or template whose text is an id of the text tables: once, when it starts, its text is replaced
// by the text of the system's language.
#pragma once

#include "platform/scene/scene_object.h"

namespace vt {

class config_text : public Component {
public:
    void onStart() override;
};

}  // namespace vt
