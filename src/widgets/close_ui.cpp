/*
 * Both presses do nothing until the guard reaches zero; a word then reaches the panel before its
 * popup is destroyed.
 */
#include "widgets/close_ui.h"

#include "widgets/draw_ui.h"

namespace vt {

void close_ui::onClose(const std::string&) {
    if (time > 0) return;
    if (m_ui) m_ui->destroy();
    object().destroy();
}

void close_ui::onButton(const std::string& str) {
    if (time > 0) return;
    if (!m_ui) return;
    if (draw_ui* panel = m_ui->get<draw_ui>()) panel->onButton(str);
    m_ui->destroy();
}

}  // namespace vt
