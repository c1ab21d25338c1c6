// Makes the window's controls from the rows of the layer table and binds them to GameControls.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/layer_table.h"
#include "ui/bitmap.h"
#include "ui/control.h"
#include "ui/message_box.h"

namespace kw {

// The picture stored under this embedded file name, or null when there is none (the reason
// goes into `error`).
using PictureLoader =
    std::function<std::shared_ptr<const ui::Bitmap>(const std::string& file, std::string& error)>;

// A picture that could not be loaded: the control shows nothing in its place.
struct MissingPicture {
    std::string control;
    std::string file;
    std::string reason;
};

// A picture whose loading was put off: its control was not showing when it was built.
struct PendingPicture {
    ui::Picture* control = nullptr;
    std::string file;
};

// Adds a control for every row under `root` (rows name their parent, which must come earlier;
// a row whose parent is unknown is a fault of the table and throws std::logic_error). Given
// `later`, the pictures of controls that are not showing are listed there instead of loaded.
std::vector<MissingPicture> BuildControls(ui::Control& root, std::span<const ControlRow> rows,
                                          const PictureLoader& loadPicture,
                                          std::vector<PendingPicture>* later = nullptr);

// Loads a picture that was put off into its control; nothing when it cannot be loaded.
std::optional<MissingPicture> LoadPendingPicture(const PendingPicture& pending,
                                                 const PictureLoader& loadPicture);

// Points every row's field of `controls` at its control under `root` and binds the row's
// handlers to the control's events, each given `controls`. A row without a field, a control
// that was not built or one of another kind than its field is a fault of the table and throws
// std::logic_error.
void BindControls(std::span<const ControlRow> rows, ui::Control& root, GameControls& controls);

// Loads from the pictures built into the program.
std::shared_ptr<const ui::Bitmap> LoadEmbeddedPicture(const std::string& file, std::string& error);
// The window's icon in every size built into the program.
std::vector<std::shared_ptr<const ui::Bitmap>> EmbeddedWindowIcons();
// The message box's pictures, built into the program so that it shows even without data/.
ui::MessageBoxArt EmbeddedMessageBoxArt();

}  // namespace kw
