// Keyboard states: SDL scancodes to virtual-key codes, the key table and Poll.
#include "gfx/input_states.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace gfx {
namespace {

// Letters and digits map to their ASCII upper-case codes, F keys count up from 0x70, numeric-pad
// digits are 0x60 plus the digit, left and right modifiers share one code, and both Enter keys
// give 0x0D. Punctuation and scancodes 0 and 511 give 0.
TEST(ScancodeToVirtualKey, Table) {
    const struct {
        int scancode;
        int vk;
    } cases[] = {
        {SDL_SCANCODE_K, 0x4B},
        {SDL_SCANCODE_J, 0x4A},
        {SDL_SCANCODE_H, 0x48},
        {SDL_SCANCODE_L, 0x4C},
        {SDL_SCANCODE_Z, 0x5A},
        {SDL_SCANCODE_X, 0x58},
        {SDL_SCANCODE_A, 0x41},
        {SDL_SCANCODE_0, 0x30},
        {SDL_SCANCODE_9, 0x39},
        {SDL_SCANCODE_SPACE, 0x20},
        {SDL_SCANCODE_RETURN, 0x0D},
        {SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F2, 0x71},
        {SDL_SCANCODE_F12, 0x7B},
        {SDL_SCANCODE_UP, 0x26},
        {SDL_SCANCODE_DOWN, 0x28},
        {SDL_SCANCODE_LEFT, 0x25},
        {SDL_SCANCODE_RIGHT, 0x27},
        {SDL_SCANCODE_KP_8, 0x68},
        {SDL_SCANCODE_KP_2, 0x62},
        {SDL_SCANCODE_KP_4, 0x64},
        {SDL_SCANCODE_KP_6, 0x66},
        {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_KP_9, 0x69},
        {SDL_SCANCODE_KP_PERIOD, 0x6E},
        {SDL_SCANCODE_KP_PLUS, 0x6B},
        {SDL_SCANCODE_LSHIFT, 0x10},
        {SDL_SCANCODE_RSHIFT, 0x10},
        {SDL_SCANCODE_LCTRL, 0x11},
        {SDL_SCANCODE_RCTRL, 0x11},
        {SDL_SCANCODE_LALT, 0x12},
        {SDL_SCANCODE_RALT, 0x12},
        {SDL_SCANCODE_ESCAPE, 0x1B},
        {SDL_SCANCODE_TAB, 0x09},
        {SDL_SCANCODE_BACKSPACE, 0x08},
        {SDL_SCANCODE_INSERT, 0x2D},
        {SDL_SCANCODE_DELETE, 0x2E},
        {SDL_SCANCODE_HOME, 0x24},
        {SDL_SCANCODE_END, 0x23},
        {SDL_SCANCODE_PAGEUP, 0x21},
        {SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDL_SCANCODE_CAPSLOCK, 0x14},
        {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
        {SDL_SCANCODE_LGUI, 0x5B},
        {SDL_SCANCODE_APPLICATION, 0x5D},
        // Punctuation has no code of its own.
        {SDL_SCANCODE_APOSTROPHE, 0},
        {SDL_SCANCODE_COMMA, 0},
        {SDL_SCANCODE_SEMICOLON, 0},
        {SDL_SCANCODE_MINUS, 0},
        {SDL_SCANCODE_SLASH, 0},
        {SDL_SCANCODE_GRAVE, 0},
        {0, 0},
        {511, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ScancodeToVirtualKey(c.scancode), c.vk) << c.scancode;
}

// Bits fill each byte from bit 0. stUp, stRight and stButton1 set bits 0, 3 and 4, which gives
// 0x19; stButton(5) sets bit 8, which is 0x01 in byte 1; stButton32 sets bit 35, which is 0x08 in
// byte 4. Index 36 lies past the 36 bits and is ignored.
TEST(StateSet, ThirtySixBitsInFiveBytes) {
    StateSet set;
    EXPECT_TRUE(set.Empty());
    for (const int state : {stUp, stRight, stButton1, stButton(5), stButton32}) set.Include(state);
    EXPECT_EQ(set.Bytes(), (std::array<std::uint8_t, 5>{0x19, 0x01, 0x00, 0x00, 0x08}));
    EXPECT_TRUE(set.Contains(stButton32));
    EXPECT_FALSE(set.Contains(stDown));
    set.Include(36);  // outside the set: ignored
    EXPECT_FALSE(set.Contains(36));
    EXPECT_EQ(stButton(9), stButton9);
}

struct PollFixture : ::testing::Test {
    ui::KeyboardState keys;
    ui::PadStates pads;
    // The keyboard reads keys; the pads are passed by address, so refilling pads in a test changes
    // what the next Poll sees.
    InputDevices input{keys, &pads};

    // Every key is released first, so a call sees only the keys it lists. After one Poll, the
    // states come back in ascending order.
    std::vector<int> StatesWith(std::initializer_list<int> scancodes) {
        keys.ReleaseAll();
        for (const int sc : scancodes) keys.SetDown(sc, true);
        input.Keyboard.Poll();
        std::vector<int> states;
        for (int s = 0; s < kInputStateCount; ++s)
            if (input.Keyboard.StateSet.Contains(s)) states.push_back(s);
        return states;
    }
};

// States follow the default key table (see the stUp row: K, Up, numeric-pad 8). Several keys for
// one state set it only once. X and both Enters give stButton2, and F2 gives stButton9.
TEST_F(PollFixture, KeysGiveTheirStates) {
    using V = std::vector<int>;
    const struct {
        const char* label;
        std::initializer_list<int> keys;
        V states;
    } cases[] = {
        {"nothing", {}, {}},
        {"Up", {SDL_SCANCODE_UP}, {stUp}},
        {"Up and K give stUp once", {SDL_SCANCODE_UP, SDL_SCANCODE_K}, {stUp}},
        {"Up and Down give both", {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, {stUp, stDown}},
        {"numeric pad 8", {SDL_SCANCODE_KP_8}, {stUp}},
        {"J", {SDL_SCANCODE_J}, {stDown}},
        {"H and numeric pad 6", {SDL_SCANCODE_H, SDL_SCANCODE_KP_6}, {stLeft, stRight}},
        {"L", {SDL_SCANCODE_L}, {stRight}},
        {"Space", {SDL_SCANCODE_SPACE}, {stButton1}},
        {"numeric-pad Enter is Return", {SDL_SCANCODE_KP_ENTER}, {stButton2}},
        {"X", {SDL_SCANCODE_X}, {stButton2}},
        {"F2", {SDL_SCANCODE_F2}, {stButton9}},
        {"apostrophe sets nothing", {SDL_SCANCODE_APOSTROPHE}, {}},
        {"other punctuation sets nothing", {SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD}, {}},
        {"Shift sets nothing", {SDL_SCANCODE_LSHIFT}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatesWith(c.keys), c.states) << c.label;
}

TEST_F(PollFixture, APadsDirectionsMergeWithTheKeys) {
    using V = std::vector<int>;
    using ui::PadButton;
    const struct {
        const char* label;
        std::initializer_list<int> keys;
        std::initializer_list<PadButton> buttons;
        V states;
    } cases[] = {
        {"d-pad up", {}, {PadButton::kDpadUp}, {stUp}},
        {"d-pad up and Up give stUp once", {SDL_SCANCODE_UP}, {PadButton::kDpadUp}, {stUp}},
        {"Left and d-pad down", {SDL_SCANCODE_LEFT}, {PadButton::kDpadDown}, {stDown, stLeft}},
        {"d-pad right and Space",
         {SDL_SCANCODE_SPACE},
         {PadButton::kDpadRight},
         {stRight, stButton1}},
        {"A and Start set no state", {}, {PadButton::kA, PadButton::kStart}, {}},
    };
    for (const auto& c : cases) {
        // The pads are reset and pad 0 reconnected for each case, so buttons from one case do not
        // carry into the next.
        pads = {};
        pads.Connect(0);
        for (const PadButton b : c.buttons) pads.SetButton(0, static_cast<int>(b), true);
        EXPECT_EQ(StatesWith(c.keys), c.states) << c.label;
    }
    // Like the keys, the pad counts only while the window has the focus.
    keys.SetFocus(false);
    EXPECT_EQ(StatesWith({}), V{});
}

// KeyStateArray is indexed by virtual-key code, and a down key reads 128. Right Shift lands on
// 0x10, Up on 0x26, and the untranslated semicolon on 0. Down, not pressed, stays 0.
TEST_F(PollFixture, KeyStateArrayMarksDownKeysWithBit7) {
    StatesWith({SDL_SCANCODE_RSHIFT, SDL_SCANCODE_UP, SDL_SCANCODE_SEMICOLON});
    const auto& a = input.Keyboard.KeyStateArray;
    EXPECT_EQ(a[0x10], 128);
    EXPECT_EQ(a[0x26], 128);
    EXPECT_EQ(a[0], 128);  // the untranslated semicolon lands on entry 0
    EXPECT_EQ(a[0x28], 0);
}

// Apostrophe translates to 0 and sets entry 0, yet stButton9 is not reported. So a slot holding 0
// means unassigned, not key 0.
TEST_F(PollFixture, EmptySlotNeverMatchesEvenWithEntryZeroSet) {
    // stButton9 has F2 and two empty slots; entry 0 is set by an untranslated key.
    EXPECT_EQ(StatesWith({SDL_SCANCODE_APOSTROPHE}), std::vector<int>{});
    EXPECT_EQ(input.Keyboard.KeyStateArray[0], 128);
}

// Without focus no state is set and every array entry stays 0. Turning ActiveOnly off on the
// devices makes the focus irrelevant.
TEST_F(PollFixture, NoFocusMeansNothingIsDown) {
    keys.SetFocus(false);
    EXPECT_EQ(StatesWith({SDL_SCANCODE_UP, SDL_SCANCODE_K, SDL_SCANCODE_SPACE}),
              std::vector<int>{});
    for (const auto v : input.Keyboard.KeyStateArray) ASSERT_EQ(v, 0);
    // Without ActiveOnly the keys count in the background too.
    input.SetActiveOnly(false);
    EXPECT_EQ(StatesWith({SDL_SCANCODE_UP}), std::vector<int>{stUp});
}

// Initialize with Enabled false leaves the keyboard unusable, and Poll gives the empty set even
// with Up held.
TEST_F(PollFixture, UninitialisedKeyboardYieldsTheEmptySet) {
    input.Keyboard.Enabled = false;
    input.Keyboard.Initialize();
    EXPECT_EQ(StatesWith({SDL_SCANCODE_UP}), std::vector<int>{});
}

// Each Poll rebuilds the states, so a key released since the last poll clears both its state and
// its array entry.
TEST_F(PollFixture, ReleasedKeysAreClearedOnTheNextPoll) {
    EXPECT_EQ(StatesWith({SDL_SCANCODE_LEFT}), std::vector<int>{stLeft});
    EXPECT_EQ(StatesWith({}), std::vector<int>{});
    EXPECT_EQ(input.Keyboard.KeyStateArray[0x25], 0);
}

TEST(KeyAssigns, StreamedTableEqualsTheDefault) {
    // 36 rows x 3 slots x 4 bytes = 432.
    std::array<std::uint8_t, 432> stream{};
    const KeyAssigns defaults = DefaultKeyAssigns();
    // Each slot is written least significant byte first at (row x 3 + slot) x 4. For example,
    // stUp's second slot 0x26 fills bytes 4 to 7 as 26 00 00 00.
    for (int row = 0; row < kInputStateCount; ++row)
        for (int slot = 0; slot < 3; ++slot)
            for (int byte = 0; byte < 4; ++byte)
                stream[(row * 3 + slot) * 4 + byte] = (defaults[row][slot] >> (8 * byte)) & 0xFF;
    EXPECT_EQ(KeyAssignsFromStream(stream), defaults);
    EXPECT_EQ(defaults[stUp], (std::array<std::uint32_t, 3>{0x4B, 0x26, 0x68}));
    EXPECT_EQ(defaults[stButton2], (std::array<std::uint32_t, 3>{0x58, 0x0D, 0}));
    // Rows after stButton9 have no keys assigned.
    for (int row = stButton9 + 1; row < kInputStateCount; ++row)
        EXPECT_EQ(defaults[row], (std::array<std::uint32_t, 3>{}));
}

}  // namespace
}  // namespace gfx
