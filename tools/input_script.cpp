/*
 * Turns a text script of timed pointer actions into calls on the platform's input injection. load
 * reads a file and hands its text to parse, which appends one Action per good line; start gives
 * the list to a global routine that waits for each action's time and performs it. The list's order
 * is the order of play, so parse must refuse a time below the previous one: the routine walks the
 * list once and does not sort.
 */
#include "tools/input_script.h"

#include <fstream>
#include <sstream>

#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/routines.h"

namespace inputscript {

// Appends to out without clearing it, so after a false return the actions from the lines before
// the bad one are still there.
bool parse(const std::string& text, std::vector<Action>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++n;
        if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
        std::istringstream ls(line);
        std::string word;
        Action a;
        if (!(ls >> a.at)) {
            // A failed read of the time is forgiven only when nothing but blanks is left once the
            // comment is cut: "# note" is skipped, "press 3 4" is an error.
            if (ls.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(n) + ": expected a time";
            return false;
        }
        if (!(ls >> word)) {
            error = "line " + std::to_string(n) + ": expected an action";
            return false;
        }
        bool ok;
        if (word == "press" || word == "move" || word == "release") {
            a.kind = word == "press" ? Action::Press : word == "move" ? Action::Move : Action::Release;
            ok = static_cast<bool>(ls >> a.x >> a.y);
        } else if (word == "drag") {
            a.kind = Action::Drag;
            ok = static_cast<bool>(ls >> a.x >> a.y >> a.nx >> a.ny);
        } else if (word == "click") {
            a.kind = Action::Click;
            ok = static_cast<bool>(ls >> a.name);
        } else {
            error = "line " + std::to_string(n) + ": unknown action \"" + word + "\"";
            return false;
        }
        std::string extra;
        // Equal times pass, so two actions may share a frame: 0.5 after 0.5 is fine, 0.4 after 0.5
        // is not.
        if (!ok || (ls >> extra) || a.at < 0 || a.at < last) {
            error = "line " + std::to_string(n) + ": bad arguments or a time before the previous line";
            return false;
        }
        last = a.at;
        out.push_back(a);
    }
    return true;
}

bool load(const std::string& path, std::vector<Action>& out, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse(ss.str(), out, error);
}

namespace {

// Scripts count pixels from the top left, as screenshots do; the platform's screen
// points count from the bottom left.
pf::Vec2 screenPoint(float x, float y) { return {x, static_cast<float>(pf::screenHeight()) - y}; }

// The list is taken by value because the coroutine must own it across its waits.
pf::Routine play(std::vector<Action> actions) {
    for (const Action& a : actions) {
        // The slack absorbs rounding in the clock: an action at 0.5 also runs when the time reads
        // 0.4999999995.
        auto due = [t = a.at] { return pf::time() >= t - 1e-9; };
        co_await pf::waitUntil(due);
        switch (a.kind) {
            case Action::Press:
                pf::input::injectPointerDown(screenPoint(a.x, a.y));
                break;
            case Action::Move:
                pf::input::injectPointerMove(screenPoint(a.x, a.y));
                break;
            case Action::Release:
                pf::input::injectPointerUp(screenPoint(a.x, a.y));
                break;
            case Action::Click:
                if (!pf::input::clickObject(a.name))
                    pf::log::warning("input script: no object \"" + a.name + "\" to click");
                break;
            // The frames waited here hold up the whole list: an action due during a drag starts
            // after its release.
            case Action::Drag: {
                const pf::Vec2 from = screenPoint(a.x, a.y), to = screenPoint(a.nx, a.ny);
                pf::input::injectPointerDown(from);
                co_await pf::nextFrame();
                pf::input::injectPointerMove(to);
                co_await pf::nextFrame();
                pf::input::injectPointerUp(to);
                break;
            }
        }
    }
}

}  // namespace

void start(std::vector<Action> actions) { pf::startGlobalRoutine(play(std::move(actions))); }

}  // namespace inputscript
