/*
 * Turns the simulator's line-based layout text into screens. Each screen holds drawing operations
 * and hit areas for its page and its optional prompt, plus number areas, piece centres, an
 * element-to-template map and named expected states. ParseLayout keeps a pointer to the screen
 * being filled and a flag that tells whether lines go to its prompt surface: "screen" opens one,
 * "prompt" and "endprompt" switch surfaces, and "end" closes it. Layout::Find hands out pointers
 * into the screens vector, valid until the layout is parsed again. LoadTextResource supplies the
 * text from a module's resources.
 */
#include "tools/gamesim/Layout.h"

#include <cstdlib>
#include <sstream>

namespace gamesim {

const Screen* Layout::Find(const std::string& name) const
{
    for (const Screen& s : screens)
        if (s.name == name)
            return &s;
    return nullptr;
}

const char* PromptTitle(const std::string& kind)
{
    // Any other kind, the empty one included, gets an empty title.
    if (kind == "playagain")
        return "Play Again?";
    if (kind == "joining")
        return "Joining Player";
    if (kind == "waiting")
        return "Waiting for Player";
    return "";
}

namespace {

// Stops at the first value that is missing or not a number; the values already read stay in the
// array.
bool ReadInts(std::istringstream& in, int* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(in >> values[i]))
            return false;
    return true;
}

}  // namespace

bool ParseLayout(const std::string& text, Layout& out, std::string& error)
{
    // The output is reset first, so after a failure it holds only what was read before the bad
    // line.
    out = Layout();
    std::istringstream lines(text);
    std::string line;
    Screen* screen = nullptr;
    bool inPrompt = false;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Lines ending in CRLF lose the \r, so a word or number at the line's end still reads
        // cleanly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream in(line);
        std::string word;
        // Blank lines and lines whose first word starts with # are skipped.
        if (!(in >> word) || word[0] == '#')
            continue;
        bool ok = true;
        int v[8];
        if (word == "frame") {
            std::string o;
            // Format "frame W H word X Y": the word in the middle is read and ignored, and the
            // four numbers fill width, height, originX and originY in that order.
            ok = ReadInts(in, v, 2) && (in >> o) && ReadInts(in, v + 2, 2);
            if (ok)
                out.frame = FrameGeometry{v[0], v[1], v[2], v[3]};
        } else if (word == "screen") {
            out.screens.emplace_back();
            // The pointer is taken after each emplace_back, since growing the vector can move the
            // earlier screens.
            screen = &out.screens.back();
            std::string a;
            // Format "screen NAME word ANCHOR": the second word is read and ignored.
            ok = (in >> screen->name >> a) && ReadInts(in, v, 1);
            screen->anchor = v[0];
            inPrompt = false;
        } else if (!screen) {
            // Any other keyword before the first screen, or after an "end", makes the line an
            // error.
            ok = false;
        } else if (word == "fill" || word == "sprite") {
            Surface& s = inPrompt ? screen->prompt : screen->page;
            DrawOp op;
            if (word == "fill") {
                std::string hex;
                ok = ReadInts(in, v, 4) && (in >> hex) && hex.size() == 6;
                if (ok) {
                    unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
                    op.kind = DrawOp::Fill;
                    // Format "fill X Y W H RRGGBB" takes a width and height; for example "fill 10
                    // 20 30 5 ff0000" gives the box left 10, top 20, right 40, bottom 25 in red.
                    op.box = RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
                    op.colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
                }
            } else {
                op.kind = DrawOp::Sprite;
                ok = (in >> op.sprite) && ReadInts(in, v, 2);
                op.at = POINT{v[0], v[1]};
                // An optional "X Y W H" clip may follow the position; if fewer than four numbers
                // follow, the sprite is kept without a clip.
                if (ok && ReadInts(in, v + 2, 4)) {
                    op.clipped = true;
                    op.clip = RECT{v[2], v[3], v[2] + v[4], v[3] + v[5]};
                }
            }
            if (ok)
                s.ops.push_back(op);
        } else if (word == "hit") {
            ok = ReadInts(in, v, 5);
            if (ok)
                (inPrompt ? screen->prompt : screen->page).hits.push_back(HitArea{v[0], RECT{v[1], v[2], v[3], v[4]}});
        } else if (word == "number") {
            NumberArea n;
            ok = (in >> n.kind) && ReadInts(in, v, 4);
            // "number KIND LEFT TOP RIGHT BOTTOM" also gives edges.
            n.box = RECT{v[0], v[1], v[2], v[3]};
            if (ok)
                screen->numbers.push_back(n);
        } else if (word == "piece") {
            ok = ReadInts(in, v, 2);
            if (ok)
                screen->pieces.push_back(POINT{v[0], v[1]});
        } else if (word == "prompt") {
            ok = (in >> screen->promptKind) && ReadInts(in, v, 2);
            screen->promptWidth = v[0];
            screen->promptHeight = v[1];
            // Drawing and hit lines after this one go to the prompt surface until "endprompt" or
            // the next "screen".
            inPrompt = true;
        } else if (word == "endprompt") {
            inPrompt = false;
        } else if (word == "shows") {
            std::string pair;
            while (ok && (in >> pair)) {
                // Each pair is "ELEMENT:TEMPLATE", so "12:236" maps element 12 to template 236;
                // text that is not a number reads as 0, and a later pair for the same element
                // overwrites an earlier one.
                size_t colon = pair.find(':');
                ok = colon != std::string::npos;
                if (ok)
                    screen->shows[std::atoi(pair.substr(0, colon).c_str())] = std::atoi(pair.substr(colon + 1).c_str());
            }
        } else if (word == "state") {
            std::string label, state;
            // A state must be exactly 44 characters long or the line is rejected.
            ok = (in >> label >> state) && state.size() == 44;
            if (ok)
                screen->states[label] = state;
        } else if (word == "end") {
            // Closes the screen, so further content lines are errors until the next "screen".
            screen = nullptr;
        } else {
            ok = false;
        }
        if (!ok) {
            // The message gives the 1-based line number and the line without its \r.
            error = "layout line " + std::to_string(lineNo) + ": " + line;
            return false;
        }
    }
    return true;
}

std::string LoadTextResource(HMODULE module, const char* name)
{
    // Both an absent resource and a load failure give an empty string, which the caller cannot
    // tell apart from an empty resource.
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!found)
        return std::string();
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::string();
    // The length comes from SizeofResource, so the resource needs no terminating zero and any zero
    // bytes in it are kept.
    return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

}  // namespace gamesim
