/*
 * Swaps a label's text id for its translation.
 */
#include "shell/config_text.h"

#include "engine/texts.h"
#include "platform/runtime.h"
#include "platform/ui/graphic.h"

namespace vt {

void config_text::onStart() {
    // The id is overwritten, so it cannot be looked up again.
    if (Text* label = object().get<Text>()) label->text = getString(label->text, environment().language);
}

}  // namespace vt
