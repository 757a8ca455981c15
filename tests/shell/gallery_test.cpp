// The gallery and the brush preset list, used as a painter does: by tapping them in the painting scene.
#include "shell/gallery.h"

#include <sstream>

#include "cloud/cloud_package.h"
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "scenes/painting_hooks.h"
#include "shell/brush_list.h"
#include "support/app_test.h"
#include "widgets/close_ui.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/widget_host.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

using testing::HasSubstr;

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
ui_menu* galleryMenu() { return scene().find<ui_menu>(Gallery::MenuName); }
ui_menu& presetMenu() { return *scene().find<ui_menu>(BrushList::MenuName); }

class GalleryTest : public AppTest {
protected:
    GalleryTest() { launch(); }

    std::string lib(const std::string& name = "") const { return path("lib/" + name); }
    /// Two saved paintings, image0.img and image1.img; image1 is the one open.
    void twoPaintings() {
        run("stroke 300 300 900 400 20\ncommand save\nsettle\ncolor 200 40 30\nstroke 400 200 800 550 20\n"
            "command save_as\nsettle");
        ASSERT_EQ(controller().m_filePath, lib("image1.img"));
    }
    void openGallery() { run("tap lib\nsettle\nframes 3"); }
};

TEST_F(GalleryTest, TappingAPaintingOpensItAndClosesTheGallery) {
    twoPaintings();
    openGallery();
    ASSERT_TRUE(galleryMenu());
    EXPECT_EQ(galleryMenu()->itemList.size(), 2u);
    EXPECT_EQ(galleryMenu()->imageList.size(), 2u);
    // The open painting's row does nothing.
    run("tap {}\nsettle", lib("image1.img"));
    EXPECT_TRUE(galleryMenu());
    run("tap {}\nsettle", lib("image0.img"));
    EXPECT_FALSE(galleryMenu());
    EXPECT_EQ(controller().m_filePath, lib("image0.img"));
    // The gallery opens again; it covers the bars, whose button can no longer be pressed, and a second "lib"
    // from elsewhere (a shortcut) opens no second gallery.
    run("tap lib\nsettle\nframes 3");
    ASSERT_TRUE(galleryMenu());
    EXPECT_THAT([&] { run("tap lib"); }, testing::ThrowsMessage<std::exception>(HasSubstr("covered")));
    run("command lib\nsettle\nframes 3");
    const auto named = [](const char* name) {
        return std::ranges::count_if(scene().all<RectTransform>(),
                                     [&](const RectTransform* rect) { return rect->object().name() == name; });
    };
    EXPECT_EQ(named(Gallery::SheetName), 1);
    EXPECT_EQ(named("showLib_view"), 1);
    EXPECT_EQ(galleryMenu()->itemList.size(), 2u);
    // Another popup that closes the gallery takes its whole frame along.
    run("command newCanvas\nsettle\nframes 2");
    EXPECT_FALSE(galleryMenu());
    EXPECT_FALSE(scene().find("showLib_view"));
    EXPECT_FALSE(scene().find("lib_close"));
}

/// The rows of an open popup, by the command each one's button sends.
struct PopupRow {
    std::string sends;
    const ui_group* row;
    const ui_group* button;
};
std::vector<PopupRow> popupRows(const char* name) {
    std::vector<PopupRow> rows;
    const draw_ui* panel = scene().find<draw_ui>(name);
    if (!panel) return rows;
    for (const Ref<SceneObject>& object : panel->m_list) {
        const ui_group* row = object ? object->get<ui_group>() : nullptr;
        const ui_group* button = row && row->m_button ? row->m_button->object().get<ui_group>() : nullptr;
        if (button) rows.push_back({button->m_id, row, button});
    }
    return rows;
}

std::string popupTitle(const char* name) {
    const SceneObject* popup = scene().find(name);
    const SceneObject* title = popup ? popup->findChild("title") : nullptr;
    return title ? title->get<Text>()->text : "";
}

/// The middle of the screen's lowest tenth, from the top left: beside every popup, over the gallery's sheet.
constexpr int BesideX = 640, BesideY = 680;

TEST_F(GalleryTest, TheInformationPopupAndTheQuestionAreFactoryPopupsAndOnlyAConfirmedDropDeletes) {
    twoPaintings();
    files::writeText(lib("image0.wcp"), "side");
    openGallery();
    const int index = int(
        std::ranges::find_if(galleryMenu()->itemList, [&](const auto& item) { return item->id == lib("image0.img"); }) -
        galleryMenu()->itemList.begin());
    ASSERT_LT(index, 2);
    const WidgetHost& host = *findWidgetHost();
    // The popups slide into their place as they open: each tap on their buttons waits until they are there.

    // The information popup: a settings panel over a backdrop that closes it, docked in the middle two cells up,
    // seven cells across on this screen, with its two rows.
    run("tap info_image0\nsettle\nframes 30");
    const SceneObject* info = scene().find(Gallery::ActionsDialogName);
    ASSERT_TRUE(info);
    const close_ui* guard = scene().find<close_ui>(std::string(Gallery::ActionsDialogName) + "_background");
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->m_ui.get(), info);
    const ui_pos& place = *info->get<ui_pos>();
    EXPECT_EQ(place.itemType, int(PanelState::PlacedPopup));
    EXPECT_EQ(place.m_pos_info->x_type, int(DockMode::Centre));
    EXPECT_EQ(place.m_pos_info->y_type, int(DockMode::Centre));
    EXPECT_EQ(place.m_pos_info->y, 2);
    EXPECT_FLOAT_EQ(info->localScale().x, host.m_ui_width_screen * 7 / 380);
    EXPECT_EQ(popupTitle(Gallery::ActionsDialogName), "Images");
    EXPECT_EQ(scene().find("Canvas")->children().back()->name(), Gallery::SheetName)
        << "the popup's refresh of the interface leaves the status line under the gallery";
    std::vector<PopupRow> rows = popupRows(Gallery::ActionsDialogName);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sends, "drop_image");
    EXPECT_EQ(rows[1].sends, "cancel");
    for (const PopupRow& row : rows) EXPECT_EQ(row.button->m_value, float(index)) << row.sends;
    EXPECT_EQ(rows[0].row->m_buttonText->text, "Drop");
    // Shown small, its captions are set larger, so that they read.
    for (const PopupRow& row : rows)
        EXPECT_GE(row.row->m_buttonText->fontSize * info->localScale().x, 13.9f) << row.sends;
    // It opens once.
    galleryMenu()->onTouchInfo(index);
    EXPECT_EQ(std::ranges::count_if(scene().all<draw_ui>(),
                                    [](const draw_ui* panel) {
                                        return panel->object().name() == Gallery::ActionsDialogName &&
                                               !panel->object().isDoomed();
                                    }),
              1);
    // "cancel" only closes.
    run("tap cancel\nsettle");
    EXPECT_FALSE(scene().find(Gallery::ActionsDialogName));
    EXPECT_FALSE(scene().find(std::string(Gallery::ActionsDialogName) + "_background"));
    EXPECT_TRUE(files::exists(lib("image0.img")));
    EXPECT_EQ(galleryMenu()->itemList.size(), 2u);

    // "drop_image" asks; the question's confirm row carries the file and its row.
    run("tap info_image0\nsettle\nframes 30\ntap drop_image\nsettle\nframes 30");
    EXPECT_FALSE(scene().find(Gallery::ActionsDialogName)) << "the information popup goes as the question opens";
    ASSERT_TRUE(scene().find(Gallery::DropDialogName));
    EXPECT_TRUE(scene().find<close_ui>(std::string(Gallery::DropDialogName) + "_background"));
    EXPECT_EQ(popupTitle(Gallery::DropDialogName), "是否要丢弃这份画稿?") << "the same in every language";
    rows = popupRows(Gallery::DropDialogName);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sends, "drop");
    EXPECT_EQ(rows[0].row->m_id, lib("image0.img"));
    EXPECT_EQ(rows[0].row->m_value, float(index));
    EXPECT_EQ(rows[1].sends, "cancel");
    EXPECT_EQ(timesLogged(fmt::format("drop{}", index)), 1);
    // A press on the question's own panel, beside its buttons, is no answer; one beside the popup, over the
    // gallery, closes it as any popup's backdrop does, and deletes nothing. So do the host's samples.
    const Rect shown = shownOnScreen(*scene().find(Gallery::DropDialogName));
    const int x = int(shown.x) + 12, y = screen().height - int(shown.yMax()) + 12;
    run("frames 35\nmouse {} {}\ndown\nup\nframes 5", x, y);
    ASSERT_TRUE(scene().find(Gallery::DropDialogName));
    run("mouse {} {}\ndown\nup\nframes 5", BesideX, BesideY);
    EXPECT_FALSE(scene().find(Gallery::DropDialogName));
    EXPECT_TRUE(galleryMenu()) << "the press was the backdrop's, not the gallery's";
    run("tap info_image0\nsettle\nframes 30\ntap drop_image\nsettle\nframes 30");
    ASSERT_TRUE(scene().find(Gallery::DropDialogName));
    for (int what : {1, 5}) run(R"(host addPoint {{"what":{},"x":{},"y":{},"p":0.5}})", what, BesideX, BesideY);
    run("frames 5");
    EXPECT_FALSE(scene().find(Gallery::DropDialogName));
    EXPECT_TRUE(files::exists(lib("image0.img")));
    EXPECT_EQ(galleryMenu()->itemList.size(), 2u);

    // "drop" removes the row, its thumbnail and the file; the side files stay.
    run("tap info_image0\nsettle\nframes 30\ntap drop_image\nsettle\nframes 30\ntap drop\nsettle");
    EXPECT_FALSE(scene().find(Gallery::DropDialogName));
    EXPECT_FALSE(scene().find(std::string(Gallery::DropDialogName) + "_background"));
    EXPECT_FALSE(files::exists(lib("image0.img")));
    EXPECT_TRUE(files::exists(lib("image1.img")));
    EXPECT_TRUE(files::exists(lib("image0.wcp"))) << "side files stay";
    ASSERT_EQ(galleryMenu()->itemList.size(), 1u);
    EXPECT_EQ(galleryMenu()->imageList.size(), 1u);
    EXPECT_EQ(galleryMenu()->itemList[0]->id, lib("image1.img"));
    // "drop" with no question open deletes nothing, and a question about a file the gallery does not list
    // deletes nothing either.
    run("command drop\nsettle");
    EXPECT_TRUE(files::exists(lib("image1.img")));
    files::writeText(lib("image7.img"), "not listed");
    run("tap info_image1\nsettle\nframes 30\ntap drop_image\nsettle\nframes 30");
    ASSERT_EQ(popupRows(Gallery::DropDialogName).size(), 2u);
    const_cast<ui_group*>(popupRows(Gallery::DropDialogName)[0].row)->m_id = lib("image7.img");
    run("tap drop\nsettle");
    EXPECT_FALSE(scene().find(Gallery::DropDialogName));
    EXPECT_TRUE(files::exists(lib("image7.img")));
    EXPECT_TRUE(files::exists(lib("image1.img")));
    EXPECT_EQ(galleryMenu()->itemList.size(), 1u);
}

TEST_F(GalleryTest, OnAPhoneTheGalleryPopupsStayClearOfTheEdgesAndTheirButtonsAreEasyToHit) {
    Screen phone;
    phone.width = 1080;
    phone.height = 2340;
    phone.dpi = 440;
    phone.reportedSafeArea = Rect{0, 80, 1080, 2150};
    launch({.screen = phone, .platform = PlatformKind::Android});
    run("settle\ncommand save\nsettle");
    openGallery();
    const WidgetHost& host = *findWidgetHost();
    ASSERT_EQ(host.m_screenType, 1);
    run("tap info_image0\nsettle\nframes 30");
    const SceneObject* info = scene().find(Gallery::ActionsDialogName);
    ASSERT_TRUE(info);
    // Ten cells across, unless that would take more than most of the safe width.
    EXPECT_FLOAT_EQ(info->localScale().x, std::min(host.m_ui_width_screen * 10 / 380, 1080 * 0.92f / 380));
    const Rect shown = shownOnScreen(*info);
    EXPECT_GE(shown.x, 20);
    EXPECT_LE(shown.xMax(), 1080 - 20);
    run("tap drop_image\nsettle\nframes 30");
    for (const char* name : {"drop", "cancel"}) {
        const SceneObject* button = scene().find(name);
        ASSERT_TRUE(button) << name;
        const Rect shown = shownOnScreen(*button);
        EXPECT_GE(shown.height, 44) << name;
        EXPECT_GE(shown.width, 44) << name;
    }
    run("tap cancel\nsettle");
    EXPECT_FALSE(scene().find(Gallery::DropDialogName));
}

TEST_F(GalleryTest, PicturesOpenAsNewCanvasesAndNeverBecomeTheDocument) {
    twoPaintings();
    Bitmap picture({1200, 800}, Pixel{30, 90, 160, 255});
    files::write(lib("Photo.PNG"), picture.encodePng());
    files::writeText(lib("broken.png"), "not a picture");
    files::writeText(lib("notes.txt"), "text");
    files::writeText(lib("image9.IMG"), "upper case");
    openGallery();
    ui_menu& menu = *galleryMenu();
    ASSERT_EQ(menu.itemList.size(), 4u);  // two paintings and two pictures
    ASSERT_EQ(menu.imageList.size(), 4u);
    for (size_t i = 0; i < menu.itemList.size(); ++i) {
        EXPECT_TRUE(menu.imageList[i]) << "every row has a thumbnail, a placeholder where the file cannot be read";
        if (menu.itemList[i]->id == lib("Photo.PNG")) {
            EXPECT_EQ(menu.imageList[i]->size(), IVec2(300, 200));
        }
    }
    EXPECT_EQ(timesLogged("read the gallery preview of " + lib("broken.png")), 1);
    takeErrors();

    run("tap {}\nsettle\nframes 3", lib("Photo.PNG"));
    EXPECT_EQ(controller().canvas().size(), IVec2(1200, 800));
    EXPECT_EQ(controller().layerStack().count(), 1);
    EXPECT_EQ(controller().m_filePath, "") << "the next save writes a new canvas file, not over the picture";
    run("command save\nsettle");
    EXPECT_EQ(Bitmap::decode(files::read(lib("Photo.PNG"))), picture);
}

TEST_F(GalleryTest, TheCarouselDeletesOnlyItsCentredItemAndOpensPicturesAsNewCanvases) {
    twoPaintings();
    SceneObject& object = scene().create("ui_lib");
    ui_dlg& carousel = object.add<ui_dlg>();
    carousel.m_rect = {0, 0, 2, 2};
    carousel.material_dlg = widgetMaterial(WidgetLook::Backdrop);
    carousel.material = widgetMaterial(WidgetLook::Picture);
    run("frames 2");
    carousel.addButton(lib("image0.img"), {900, 506});
    carousel.m_index = 0;
    // The interface refresh points the carousel's path at the open painting; the user pulled image0 down.
    carousel.m_str = lib("image1.img");
    run("command drop5\nsettle");
    EXPECT_EQ(carousel.count(), 1) << "no discard was armed";
    carousel.m_type = int(CarouselState::DiscardArmed);
    run("command drop5\nsettle");
    EXPECT_EQ(carousel.count(), 0);
    EXPECT_FALSE(files::exists(lib("image0.img")));
    EXPECT_TRUE(files::exists(lib("image1.img")));

    // Opening a picture from a carousel imports it as a new canvas, which has no file yet.
    files::write(lib("photo.jpg"), Bitmap({640, 480}, Pixel{200, 180, 20, 255}).encodePng());
    findWidgetHost()->onLoadImage(lib("photo.jpg"));
    run("settle");
    EXPECT_EQ(controller().canvas().size(), IVec2(640, 480));
    EXPECT_EQ(controller().m_filePath, "");
}

TEST_F(GalleryTest, APresetTappedInTheListIsLoaded) {
    run("settle\nframes 5");
    // The collapsed list shows the preset in use; a tap opens it.
    run("tap data:draw0\nsettle\nframes 5");
    ASSERT_EQ(presetMenu().itemType, int(PanelState::Open));
    EXPECT_EQ(controller().m_drawPath(), "data:draw0") << "opening the list chooses nothing";
    ASSERT_GE(presetMenu().itemList.size(), 12u);
    run("tap data:dry\nsettle");
    EXPECT_EQ(controller().m_drawPath(), "data:dry");
    EXPECT_EQ(controller().m_sysInfo.m_drawPath, "data:dry");
    EXPECT_THAT(controller().statusText(), HasSubstr(": "));
}

TEST_F(GalleryTest, TheListScrollsByADragThatChoosesNothingAndByTheWheel) {
    run("settle\nframes 5\ntap data:draw0\nsettle\nframes 5");
    ASSERT_EQ(presetMenu().itemType, int(PanelState::Open));
    // The drag carries the row pressed along with the pointer, so the release is over that row again.
    run("mouse 190 560\ndown\nframes 2\nmouse 190 450\nframes 2\nmouse 190 300\nframes 2\nmouse 190 150\nframes "
        "2\nup\nframes 10");
    EXPECT_EQ(controller().m_drawPath(), "data:draw0") << "a drag scrolls the list and chooses no row";
    ASSERT_EQ(presetMenu().itemType, int(PanelState::Open));

    run("mouse 190 400\nwheel 20\nframes 10");  // back to the top: the last row is below the panel's edge
    EXPECT_ANY_THROW(run("tap data:wash"));
    run("wheel -20\nframes 10");
    run("tap data:wash\nsettle");
    EXPECT_EQ(controller().m_drawPath(), "data:wash");
}

TEST_F(GalleryTest, ASavedBrushIsListedWithItsThumbnail) {
    run("settle\ntap sys\nframes 10\ntap listDraw\nsettle\ntap saveDraw\nsettle\nframes 5\nsettle");
    const std::string saved = path("draw/draw0.json");
    EXPECT_EQ(controller().m_drawPath(), saved);
    EXPECT_TRUE(files::exists(path("draw/draw0.png")));
    EXPECT_TRUE(files::exists(path("draw/draw0Info.bytes")));
    const Bitmap thumbnail = Bitmap::decode(files::read(path("draw/draw0.png")));
    EXPECT_EQ(thumbnail.size(), IVec2(500, 200));
    EXPECT_TRUE(std::ranges::any_of(thumbnail.pixels, [](Pixel p) { return p.a > 200; })) << "a stroke was painted";
    const auto& rows = presetMenu().itemList;
    const auto row = std::ranges::find_if(rows, [&](const auto& item) { return item->id == saved; });
    ASSERT_NE(row, rows.end());
    run("tap sys\nframes 10\ntap listDraw\nsettle\ntap {}\nsettle\nframes 5",
        controller().m_drawPath());  // closes the popup, opens the list
    ASSERT_TRUE((*row)->ui);
    const SceneObject* thumb = (*row)->ui->findChild("thumb");
    ASSERT_TRUE(thumb && thumb->get<Image>()->texture);
    EXPECT_EQ(thumb->get<Image>()->texture->size(), IVec2(500, 200));
}

TEST_F(GalleryTest, AnEditedBrushNeverWritesOutsideThePresetFolder) {
    run("settle");
    // A preset file elsewhere (as a played record may name one) is read, but never written over.
    const std::string outside = lib("evil.json");
    files::writeText(outside, *controller().presetText("data:round"));
    ASSERT_TRUE(controller().onLoadDraw(outside));
    const std::string before = files::readText(outside);
    run("command show_image\nsettle\nframes 5\nsettle");
    EXPECT_EQ(files::readText(outside), before);
    EXPECT_FALSE(files::exists(lib("evil.png")));
    EXPECT_FALSE(files::exists(lib("evilInfo.bytes")));
    EXPECT_EQ(controller().m_drawPath(), path("draw/draw0.json"));
    EXPECT_TRUE(files::exists(path("draw/draw0.png")));
    // The settings still remember the preset the tool had.
    EXPECT_EQ(controller().m_sysInfo.m_drawPath, outside);
}

TEST_F(GalleryTest, BuiltInPresetsGetThumbnailsPaintedByTheEngine) {
    // The collapsed list shows one row; opened, it shows them all, and each built-in's thumbnail is painted.
    run("settle");
    EXPECT_TRUE(files::exists(environment().cacheFolder + "/draw/draw0.png"));
    EXPECT_FALSE(files::exists(environment().cacheFolder + "/draw/round.png"));
    // So is a preset file copied in by hand, beside it.
    files::writeText(path("draw/hand.json"), *controller().presetText("data:round"));
    run("tap data:draw0\nsettle\nframes 10\nsettle");
    EXPECT_TRUE(files::exists(path("draw/hand.png")));
    for (const char* name : {"draw0", "round", "knife", "wash"})
        EXPECT_TRUE(files::exists(environment().cacheFolder + "/draw/" + name + ".png")) << name;
}

TEST_F(GalleryTest, AnInstalledCloudBrushIsListedWithItsThumbnailAndPaints) {
    run("settle\ncommand saveDraw\nsettle");
    // A package as the cloud delivers it, installed as the cloud client does once it has verified it.
    const std::string package = path("package.zip");
    files::write(package, cloud::BuildBrushCloudPackage(path("draw/draw0.json"), path("draw/draw0.png")));
    const std::string installed =
        cloud::InstallCloudBrushPackage(package, "shared-7", path("draw"), [](std::string_view) { return true; });
    scene().find<PaintingHooks>("buffer")->cloudPresetsChanged();
    run("settle");
    ui_menu& menu = presetMenu();
    const auto row = std::ranges::find_if(menu.itemList, [&](const auto& item) { return item->id == installed; });
    ASSERT_NE(row, menu.itemList.end());
    const int index = int(row - menu.itemList.begin());
    menu.itemType = int(PanelState::Open);
    run("frames 3");
    BrushList& list = *scene().find<BrushList>("buffer");
    ASSERT_TRUE(list.list_get_ui(menu, index));
    EXPECT_TRUE((*row)->ui->findChild("thumb")->get<Image>()->texture);
    list.list_on_button(menu, index);
    EXPECT_EQ(controller().m_drawPath(), installed);
    const Bitmap before = controller().layerStack().layers().front()->layer->read();
    run("frames 15\nstroke 300 300 900 400 20\nsettle");  // past the debounce of the tap
    EXPECT_NE(controller().layerStack().layers().front()->layer->read(), before);
}

TEST_F(GalleryTest, BrushEditsInQuickSuccessionRestartOnePreview) {
    run("settle\ncommand show_image\nframes 2\ncommand show_image\nframes 1");
    int previews = 0;
    for (const bufferTemp* canvas : scene().all<bufferTemp>()) previews += canvas->draw_image == 2;
    EXPECT_EQ(previews, 1);
    run("settle");
    EXPECT_FALSE(scene().find("showImage_dlg"));
    // The second edit was saved over the first one's new file, not as a third.
    EXPECT_TRUE(files::exists(path("draw/draw0.png")));
    EXPECT_FALSE(files::exists(path("draw/draw1.json")));
}

}  // namespace
}  // namespace vt
