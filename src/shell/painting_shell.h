// The application shell of the painting scene, on the object "buffer" beside the painting controller: the commands
// of the interface, the whole-interface refresh, the screen metrics and the responsive layout, the popups, the rows
// of the layer, paint and system lists, the colour panel and the status line. Lists of other subsystems (the
// gallery, the brush presets) serve their rows through the list sources of the widget host.
#pragma once

#include <map>
#include <set>

#include "shell/responsive_ui.h"
#include "widgets/widget_host.h"

namespace vt {

class draw_ui;
class ui_pos;
class Text;
class ui_plane;
class ui_tools;

class PaintingShell : public WidgetHost {
public:
    /// Button captions are set at this size (canvas units), and never smaller than the least.
    static constexpr float CaptionSize = 17, SmallestCaptionSize = 11;
    /// Cells the bottom tool bar takes from the bottom of the safe area, which popups keep clear of.
    static constexpr float BottomBarCells = 2.2f;
    /// Screen pixels a caption is set at, at least, where its popup is shown smaller than its canvas.
    static constexpr float ReadableCaptionPixels = 14;
    /// Physics steps a plain status line stays.
    static constexpr int StatusLineSteps = 200;
    /// Frames for which new screen readings must hold before the layout follows them.
    static constexpr int StableScreenFrames = 2;
    /// The product's web site, unless the environment names another.
    static constexpr const char* DefaultWebSite = "https://example.org/veltrassin/";

    void onStart() override;
    void onFrame() override;
    /// Busy until the start-up has laid the interface out, and while a layout after a screen change repeats.
    bool isBusy() const override { return m_startUpPending || m_screenLayoutRefreshCoroutine.running(); }
    /// The start-up's steps for the interface: refreshes are made from the first, the screen is watched and the
    /// interface scale applied from the second.
    void endDeferredUiRefresh() { m_deferUiRefresh = m_pendingUiRefresh = false; }
    void startUpEnded();

    /// Words of the interface's own controls (swatches, the page button) are handled here; the rest go to the
    /// controller's dispatcher.
    void onButton(const std::string& command) override;
    void relist_ui() override;
    void on_ui_scale() override;
    /// The status line, and a note panel when `dlg` names its template.
    void displayStatus(const std::string& text, const std::string& dlg);
    /// A note that slides in from the bottom edge, stays a while and slides out; the status line shows it too.
    void showNote(const std::string& text);
    /// The size typed into the new-canvas popup; 0 where a field is missing or holds no whole number.
    IVec2 typedCanvasSize() const;

    /// The sliders' own start values do not replace the brush's: before the first layout these are ignored.
    void setBrushSize(int size) override {
        if (m_screenMetricsReady && !m_barSlidersStarting) WidgetHost::setBrushSize(size);
    }
    void setThickness(float rate) override {
        if (m_screenMetricsReady && !m_barSlidersStarting) WidgetHost::setThickness(rate);
    }

    int list_getCount(ui_menu& menu, int tag) override;
    SceneObject* list_get_ui(ui_menu& menu, int tag, int index) override;
    void list_on_button(ui_menu& menu, int tag, int index) override;

    // Control callbacks of the colour panel and the sliders.
    void OnColor_r(float value) { setPlainChannel(0, value); }
    void OnColor_g(float value) { setPlainChannel(1, value); }
    void OnColor_b(float value) { setPlainChannel(2, value); }
    void OnColor_a(float value);
    void OnColor_size(float value);
    void OnColor_houdu(float value) { WidgetHost::setThickness(value); }
    /// The blend rate lives in the brush's y, the spread in its x.
    void OnColor_blend(float value) { writeBrush(&data_info::y, value); }
    void OnColor_spend(float value) { writeBrush(&data_info::x, value); }
    /// The shape's scale, whatever the name says.
    void OnColor_grain_scale(float value) { writeBrush(&data_info::m_shapeScale, value); }
    void OnColor_grain_light(float value) { writeBrush(&data_info::m_grainLight, value); }
    void onPaper_smoothess(float value) { setPaperMaterial("_smoothess", value); }
    /// A button's colour becomes the brush colour, and nothing else changes.
    void OnButton_str(Color button) { chooseColor(button, false); }
    void OnColor_light(float value) override;
    /// A plain colour chosen on a control: the brush paints with it from its next stroke, washed or not, in place
    /// of a picked image patch.
    void setColor(Color color) override { chooseColor(color, true); }
    /// A swatch: the brush colour becomes its colour.
    void OnColor(Color swatch);
    /// Channel 0 to 3 of a plain colour from a control: the channel sliders and fields of the RGB panel.
    void setChannel(int channel, float value) { channel == 3 ? OnColor_a(value) : setPlainChannel(channel, value); }
    void typedChannel(int channel, const std::string& text);
    void on_r_value(const std::string& text) { typedChannel(0, text); }
    void on_g_value(const std::string& text) { typedChannel(1, text); }
    void on_b_value(const std::string& text) { typedChannel(2, text); }
    /// The colour plane or hue strip picked a colour.
    void colourPicked(Color color);
    void EnsureColorPlaneOpenForShortcut() override;
    /// The colour plane of `root` (or of its first child that has one) set to the current colour; none without.
    ui_plane* PrepareColorPlaneFromCurrentColor(SceneObject* root);
    /// Relists the plane when it is shown.
    void RefreshPreparedColorPlane(ui_plane* picker);
    void ToggleColorPlaneForShortcut() override;
    /// A stroke begins: the colour panel closes unless its plane is pinned.
    void closeUnpinnedColourPanel();

    // Popups and their placement.
    enum class PopupSide { Left = 0, Right = 1, Centre = 2 };
    void put_menu(SceneObject* popup, PopupSide side);
    /// The scale of a popup whose rows span `width` canvas units.
    float GetResponsivePopupScale(float width, float height, float landscapeUnits, float portraitUnits) const;

    // Screen metrics.
    const ResponsiveUiMetrics& metrics() const { return m_metrics; }
    void UpdateScreenMetricsIfNeeded();
    void RefreshResponsiveUiLayoutOnly();
    /// The layout-only refresh; with `refreshScene` the display mesh is also built again for the new screen, and the
    /// layout repeated a little later.
    void ApplyCurrentScreenUiLayout(bool refreshScene);
    /// The screen's dots per inch, or 96 where it reports none that makes sense.
    static float CurrentScreenDpi();
    /// The side of a tool button, world units: the tool scale in cells, within 0.75 and 2 cells.
    float GetResponsiveToolButtonSize() const;
    /// Moves "sys", "lib" and the size slider to the bar the orientation gives them.
    void RebuildToolGroupsForScreenType();
    /// Every occurrence of `id` out of `items`; `id` at the end of `items` unless it is there already. A missing
    /// list is left alone.
    static void RemoveAllUiItems(std::vector<std::string>* items, const std::string& id);
    static void AddUiItemIfMissing(std::vector<std::string>* items, const std::string& id);
    /// `screen_rect`: the safe area in world units, from the screen's lower left corner.
    void UpdateCachedScreenRect();
    /// On a phone or tablet, every open popup at the scale its width gives it on this screen.
    void RefreshOpenMobilePopupSizes();
    Rect screen_rect;
    /// Makes the tool buttons again at `buttonScale`, the scale they are shown at, with their icon.
    void RefreshUiScaleButton(const std::string& objectName, const std::string& iconName, float buttonScale);
    void ScheduleDelayedScreenUiRefresh();
    /// The visible world per screen pixel, and the depth of screen-space widgets.
    float m_ui_pos = 0.35f;
    int showColors = 0;
    int debug_t = 0;
    /// The input device the input handler uses now (its number, as the automatic choice shows it).
    std::function<int()> activeInputType;

private:
    /// `plain`: the colour replaces a picked image patch; otherwise a patch in use stays.
    void chooseColor(Color color, bool plain);
    void registerCommands();
    void registerPopupCommands();
    void registerListCommands();
    void InitializeScreenMetrics();
    /// The tool buttons and the bars' first members, once the canvas is set up.
    void setUpToolButtons();
    void reskinToolButtons();
    /// Where the two tool bars dock on this screen.
    void placeToolBars();
    /// Where the paint, layer and brush lists dock, clear of the bars.
    /// `layerCardX`: the least distance of the layer card's place from the right edge, cells.
    void placeLists(float layerCardX = 0);
    /// The secondary tool strip "ui_tools_ex_", where a scene has one: its buttons made again and its tool marked.
    void refreshSecondaryStrip();
    /// The strip's members on this screen, and the side of its buttons, world units: the tool size, or less where
    /// the column below the opacity slider is shorter than the strip.
    std::vector<std::pair<const char*, const char*>> secondaryStripMembers() const;
    float secondaryStripSide() const;
    /// World y of the column's top and bottom.
    std::pair<float, float> secondaryStripRoom() const;
    /// The side a tool button is shown at, world units; for those that dock on their own, not wider than the gap
    /// between their places.
    float toolButtonSide() const;
    float looseButtonSide() const;
    /// Pixels the controls along the right edge take, from the right of the safe area.
    float rightRoom() const;
    /// Cells between the places of the buttons at the right edge.
    float columnSpacing() const;
    /// A bar's length as its layout counts it, world units.
    float barLength(const ui_pos& bar) const;
    void RecalculateUiMetricsForCurrentScreen();
    void WakeUiPositionUpdates();
    void placeSliders();
    void placeCorners();
    void placeCarousel();
    void placeStatus();
    void refreshLabels();
    /// `lines`: a caption may take two lines of its room; otherwise it stays on one.
    void fitCaption(Text& caption, bool lines = true);
    /// The captions and labels of a popup's rows, fitted for the scale it is shown at.
    void fitPopupCaptions(draw_ui& panel);
    void refreshColourWidgets();
    void markTools();
    /// The layer list's and the paint list's rows follow the layers and mark the current layer and paint.
    void refreshListMarks();
    /// After a screen change: the layer lists ("layer", through the panel its driver targets, and "layer_button")
    /// mark the current layer and are laid out again at once.
    void RefreshLayerMenus();
    void placeColourPanel();
    /// The objects "colors" and "tools" take the controller's interface scale.
    void scaleColourAndTools();
    /// The swatch grid, shown at its own scale, in the room the colour panel keeps for it at the panel's scale.
    void layOutSwatchGrid(SceneObject& grid, float panelScale);
    /// The colour plane's scale: six cells across it.
    float planeScale() const;
    /// Keeps the cell within a share of the visible width, in world units and in pixels.
    void SanitizeUiMetrics();
    /// Scales a rectangle uniformly to a width in pixels; one without a width keeps its scale.
    static void ScaleRectTransformToWidth(SceneObject* target, float targetWidth);
    /// A list menu's content panel and shown row, each that many cells wide.
    void RefreshMenuAuxiliaryScale(SceneObject* item, float widthMultiplier);
    /// The colour swatch two cells square.
    void RefreshColorControlSize();
    void hoverFeedback();
    Routine DelayedScreenUiRefreshCoroutine();
    /// The notice of a status text: a plain line (no `dlg`) clears itself, a note panel made from the template `dlg`
    /// slides in, stays and slides out.
    Routine showScene(std::string text, std::string dlg);
    void setPlainChannel(int channel, float value);
    void writeBrush(float data_info::*field, float value) {
        if (data_info* info = brushRecord()) info->*field = value;
    }

    // Popups (popups.cpp).
    /// The popup factory. Popups of the types 50, 53, 60, 65 and 71 stand over a backdrop that closes them (or
    /// `image`, when given); type 5 and, on a landscape screen, every type above 0 have two columns.
    SceneObject* config_menu(SceneObject* image, int type) override;
    /// The popup panel "Image_ui_" + `menu_id` + "_button" of a list menu's host, `menu_id` + "_menu".
    draw_ui* show_menu(SceneObject* old, int type, const std::string& menu_id);
    SceneObject& popupCloser(SceneObject& guarded, const std::string& name);
    /// A popup of the factory's `type` (or the panel `built` already), named, titled and with its close button.
    draw_ui* openPopup(const std::string& name, const std::string& title, int type, draw_ui* built = nullptr);
    /// The panel's anchored position, size and scale, as it opens.
    void placePanel(draw_ui& panel, Vec2 anchored, Vec2 size, float scale);
    /// The page panel's arrows, which send "back" and "next" to it.
    void pageArrows(draw_ui& panel);
    /// The dock record of a popup: held in the middle of the safe area, two cells up, and not fast.
    void popupPositionSetUp(draw_ui& panel);
    /// The scale of a popup `landscapeUnits` or `portraitUnits` cells across; kept for the next screen change.
    void popupScale(draw_ui& panel, float landscapeUnits, float portraitUnits);
    /// Lays the rows out, scales the popup, refreshes the interface and places the open popups.
    void finishPopup(draw_ui& panel, float landscapeUnits, float portraitUnits);
    /// Once the panel has started and laid its rows out again, the popups are placed again.
    void settlePopup(draw_ui& panel);
    /// "back" or "next" to the popup `name`'s panel.
    void pageTurn(const std::string& name, const std::string& word);
    /// Pixels the bottom tool bar takes from the bottom of the safe area.
    float bottomBarRoom() const;
    /// Places the open popups that are still held by their dock; `again`: every open popup, for a new screen.
    void placeOpenPopups(bool again = false);
    bool closePopup(const std::string& name);
    void brushPopup();
    void advancedBrushPopup();
    void optionPopup(const std::string& command);
    void systemPopup();
    void layerPopup();
    void lightPopup();
    void newCanvasPopup();
    void dropPopup();
    void webNote();
    void workPathPopup();
    void pagePanel();
    void systemMenu();
    void toggleLayerList();
    /// A button row that sends `command`, of the template `pre` (the panel's own when empty).
    SceneObject* buttonRow(draw_ui& panel, const std::string& command, const std::string& caption,
                           const std::string& pre = "");
    void sliderRow(draw_ui& panel, const std::string& id, float value, float start, float end);

    // Rows of the lists this shell serves.
    SceneObject* layerRow(ui_menu& menu, int index);
    SceneObject* paintRow(ui_menu& menu, int index);
    SceneObject* systemRow(ui_menu& menu, int index);

    ResponsiveUiMetrics m_metrics;
    Screen m_current, m_pending;
    int m_screenMetricsStableFrames = 0;
    bool m_screenMetricsReady = false;
    /// From the shell's start until the controller's start-up has ended; the tool buttons are made once its canvas
    /// is set up.
    bool m_startUpPending = true, m_toolButtonsMade = false;
    RoutineHandle m_screenLayoutRefreshCoroutine;
    Ref<SceneObject> m_colorPanel;
    /// The colour panel's size and its parts' places at the scale of its template, and the scale it shows at.
    Vec2 m_colourPanelSize{0};
    std::vector<std::pair<Ref<SceneObject>, Vec2>> m_colourPanelParts;
    float m_colourPanelScale = 0;
    /// The swatch grid's size and its swatches' places and sizes as its template made them, in panel units, and the
    /// scale of the grid they were last laid out for.
    struct SwatchPlace {
        Ref<SceneObject> swatch;
        Vec2 at, size;
    };
    Vec2 m_swatchGridSize{0};
    std::vector<SwatchPlace> m_swatchPlaces;
    float m_swatchGridScale = 0;
    /// While set, a refresh only records that one is owed (in `m_pendingUiRefresh`): the canvas is not set up yet.
    bool m_deferUiRefresh = true, m_pendingUiRefresh = false;
    Ref<ui_tools> m_tools_ex;
    /// Until the bars' sliders have started, their start values do not replace the brush's.
    bool m_barSlidersStarting = false;
    Vec2 m_lastMouse{-1};
    Ref<ui_pos> m_hovered;
    float m_builtButtonSide = 0;  ///< the side the tool buttons were last made at, world units
    bool m_inRefresh = false;
    /// The cells across of each open popup, landscape and portrait, by popup name.
    std::map<std::string, std::pair<float, float>> m_popupScales;
    std::map<std::string, std::string> m_rowTitles;  ///< captions of the popup buttons, by command
    std::map<int, Ref<SceneObject>> m_layerRows;     ///< by layer identity
    std::vector<Ref<SceneObject>> m_paintRows, m_systemRows;
};

/// The shell on the object "buffer", or null.
PaintingShell* findShell();

}  // namespace vt
