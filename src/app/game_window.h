// The one game window: builds every control from the layer table, the components and the
// timers, binds their events to the handlers of flow/, world/ and app/, drives the frame tick on
// the loop's idle turns and presents the play view. The handlers see only GameControls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/journal.h"
#include "world/game_controls.h"

class GameWindow {
  public:
    // Builds every layer, control, timer and media player, then runs FormCreate.
    explicit GameWindow(ui::Application& app);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The named controls, timers and components, as the handlers see them.
    GameControls& Controls() { return controls_; }

    // The state as one JSON line, for scripted runs.
    std::string DumpState();
    // The same state as the journal's digests hold it; the messages and sounds are those since
    // the last call.
    ui::JournalFields DigestFields();

    // Tells the drawing surface which part of it the player sees before a frame: the part under
    // the play view when the view is shown (a real window), nothing otherwise (a headless run,
    // whose screenshots complete the frame). The idle turn does this before every frame tick;
    // tests and benchmarks that run the tick themselves call it too.
    void TellShownPart();
    void SetPlayViewShown(bool shown) { playViewShown_ = shown; }

  private:
    void ConfigureControls();
    void CreateComponents();
    void BindWindowEvents();
    void CreateTimers();
    bool IdleTurn();
    void LoadLater(bool busyTurn);
    void PresentPlayView(ui::Canvas& canvas);
    void DrawPedestrianMarker(ui::Canvas& canvas);
    std::string StateJson(const std::vector<std::string>& messages,
                          const std::vector<std::string>& sounds);
    void ShowDrawnParts();
    ui::Rect MarkerArea() const;

    struct Owned;  // the components and the dump's sound log, owned by the window
    ui::Application& app_;
    GameControls controls_;
    std::unique_ptr<Owned> owned_;
    bool playViewShown_;
    std::uint64_t digestMessages_ = 0;  // messages and sounds up to the last digest
    std::uint64_t digestSounds_ = 0;
    ui::Rect shownMarker_;  // where the marker is in the play view's picture
};
