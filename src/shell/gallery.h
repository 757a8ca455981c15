// The gallery: a full-screen list menu "showLib" (list tag 15) of the canvas files and pictures in three folders,
// each row showing a thumbnail. A tap opens the canvas file, or imports the picture as a new canvas; a row's
// information button asks whether to discard its file, and only a confirmation deletes it.
#pragma once

#include <optional>

#include "documents/canvas_documents.h"
#include "widgets/ui_menu.h"

namespace vt {

namespace gallery {

/// A canvas file ends in ".img" exactly; a picture in ".png", ".jpg" or ".jpeg" in any case. Nothing else is listed.
bool isCanvasFile(const std::string& path);
bool isPicture(const std::string& path);
inline bool isListed(const std::string& path) { return isCanvasFile(path) || isPicture(path); }

/// The folders listed, in this order: the persistent canvas folder, the cache's, the work folder's.
std::vector<std::string> folders(const std::string& persistentFolder, const std::string& cacheFolder,
                                 const std::string& workFolder);

/// The thumbnail of a listed file: its composite preview (a canvas file) or the picture, at a quarter of its size.
/// Throws when the file cannot be read.
Bitmap thumbnail(const std::string& path);

}  // namespace gallery

class Gallery : public Component {
public:
    static constexpr const char* MenuName = "showLib";
    /// The question whether to discard a listed file.
    static constexpr const char* DropDialogName = ui_menu::DropQuestionName;
    /// The popup of what can be done with a listed file.
    static constexpr const char* ActionsDialogName = ui_menu::ImageActionsName;
    /// Gallery cells are laid out at this size in canvas units, then scaled to the grid.
    static constexpr float CellSide = 500;
    static constexpr const char* SheetName = "showLib_sheet";
    /// The sheet reaches this far past the screen's edges (canvas units), so that its rounded rim is never seen.
    static constexpr float SheetOverhang = 24;

    Gallery(bufferTemp& controller, CanvasDocuments& documents) : m_controller(controller), m_documents(documents) {}

    void onStart() override;
    /// A gallery whose list menu went (another popup may close it) takes its frame along.
    void onFrame() override;
    bool isBusy() const override { return m_filling || m_opening; }

    /// The gallery routine: opens the gallery and fills it from the folders, one file per frame, newest at the top.
    Routine onShowLib();
    /// Opens gallery item `index` one frame after the gallery closes.
    Routine startLoad(ui_menu& menu, int index);
    /// A new gallery row object.
    SceneObject* loadImageInfo(const std::string& path, ui_menu& menu, int index);

    /// "drop": deletes the file the open question asked about, when the gallery still lists it; closes the question.
    void drop();
    /// "cancel": closes the gallery's popups.
    void cancel();

    SceneObject* list_get_ui(ui_menu& menu, int index);
    void list_on_button(ui_menu& menu, int index);

private:
    ui_menu* openMenu();
    /// The view and the close button of the gallery, on the interface canvas.
    void buildFrame(ui_menu& menu);
    /// Stretches the frame that holds the gallery's view and buttons over the screen's safe area, in the sheet.
    static void fitToSafeArea(SceneObject& frame);
    void closeMenu(ui_menu& menu);

    bufferTemp& m_controller;
    CanvasDocuments& m_documents;
    bool m_filling = false, m_opening = false;
    /// On the interface canvas: the sheet over the whole screen, and the view in it that holds the rows.
    Ref<SceneObject> m_view, m_sheet;
};

}  // namespace vt
