#include "tools/input_script.h"

#include <fstream>
#include <sstream>

#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/routines.h"

namespace inputscript {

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
            int cx = 0, cy = 0;
            ok = static_cast<bool>(ls >> cx >> cy >> a.nx >> a.ny);
            a.x = static_cast<float>(cx);
            a.y = static_cast<float>(cy);
        } else if (word == "click") {
            a.kind = Action::Click;
            ok = static_cast<bool>(ls >> a.name);
        } else {
            error = "line " + std::to_string(n) + ": unknown action \"" + word + "\"";
            return false;
        }
        std::string extra;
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

// Screen point of a board cell's centre; empty when there is no board or cell.
bool cellPoint(int x, int y, pf::Vec2& out) {
    GameManager* g = KRVUtils::gm.get();
    auto camObj = pf::find("Main Camera");
    if (!g || !g->board.inside(x, y) || !camObj.alive()) return false;
    auto cam = camObj->getComponent<pf::Camera>();
    if (cam.isNull()) return false;
    const pf::Vec3 s = cam->worldToScreenPoint(g->board(x, y)->position);
    out = {s.x, s.y};
    return true;
}

pf::Routine play(std::vector<Action> actions) {
    for (const Action& a : actions) {
        auto due = [t = a.at] { return pf::time() >= t - 1e-9; };
        co_await pf::waitUntil(due);
        switch (a.kind) {
            case Action::Press:
                pf::input::injectPointerDown({a.x, a.y});
                break;
            case Action::Move:
                pf::input::injectPointerMove({a.x, a.y});
                break;
            case Action::Release:
                pf::input::injectPointerUp({a.x, a.y});
                break;
            case Action::Click:
                if (!pf::input::clickObject(a.name))
                    pf::log::warning("input script: no object \"" + a.name + "\" to click");
                break;
            case Action::Drag: {
                pf::Vec2 from, to;
                if (!cellPoint(static_cast<int>(a.x), static_cast<int>(a.y), from) ||
                    !cellPoint(a.nx, a.ny, to)) {
                    pf::log::warning("input script: drag from a cell that is not on the board; skipped");
                    break;
                }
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
