#include "economy/CountTimer.h"

#include <algorithm>
#include <string>

#include "economy/StoreManager.h"
#include "platform/log.h"
#include "platform/prefs.h"

CountTimer::Event<CountTimer::UpdateTimerTexts> CountTimer::UpdateTimerTextsEvent;
CountTimer::Event<CountTimer::UpdateLivesText> CountTimer::UpdateLivesTextEvent;
pf::Current<CountTimer> CountTimer::_instance;

namespace {
constexpr int64_t kLifeSeconds = static_cast<int64_t>(CountTimer::TimeToGetLife);
constexpr const char* kCheckName = "GetTimeDifference";

int clampLives(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, 0, CountTimer::MAX_NO_OF_LIVES)); }
}  // namespace

pf::Ref<CountTimer> CountTimer::Instance() {
    if (_instance) return _instance;
    _instance = pf::findObjectOfType<CountTimer>();
    if (!_instance) {
        auto holder = pf::GameObject::create("");
        // Kept at once, so a load before its first frame cannot lose it.
        pf::dontDestroyOnLoad(*holder);
        _instance = holder->addComponent<CountTimer>();
    }
    return _instance;
}

void CountTimer::WriteFirstRunDefaults() {
    if (!pf::prefs::hasKey(kLivesKey)) pf::prefs::setInt(kLivesKey, MAX_NO_OF_LIVES);
}

void CountTimer::start() { pf::dontDestroyOnLoad(gameObject()); }

// Every step reads the stored count: the in-memory copy may never have been
// loaded in this run, and storing a change of it would wipe the saved lives.
int CountTimer::loadLives() {
    WriteFirstRunDefaults();
    StoreManager::NoOfLives = clampLives(pf::prefs::getInt(kLivesKey, MAX_NO_OF_LIVES));
    return StoreManager::NoOfLives;
}

int CountTimer::storeLives(int count) {
    StoreManager::NoOfLives = clampLives(count);
    pf::prefs::setInt(kLivesKey, StoreManager::NoOfLives);
    return StoreManager::NoOfLives;
}

void CountTimer::loadClock() {
    int64_t now = pf::clock::nowUnix();
    if (!pf::prefs::hasKey(kClockKey)) {
        CounterTime = now;
        return;
    }
    auto parsed = pf::clock::parseIso8601(pf::prefs::getString(kClockKey));
    if (!parsed) {
        // An unreadable clock restarts the current interval; the count is kept.
        pf::log::warning("CountTimer: unreadable CounterTime; the refill clock restarts now");
        CounterTime = now;
        storeClock();
        return;
    }
    CounterTime = *parsed;
}

void CountTimer::storeClock() { pf::prefs::setString(kClockKey, pf::clock::toIso8601Utc(CounterTime)); }

void CountTimer::scheduleCheck() {
    // One repeating check at a time, however often displays start it.
    if (!isInvoking(kCheckName)) invokeRepeating(kCheckName, 0.0f, 0.5f);
}

void CountTimer::SetDefaults() {
    int count = loadLives();
    loadClock();
    if (count <= MAX_NO_OF_LIVES - 1) {
        int64_t now = pf::clock::nowUnix();
        int64_t elapsed = now - CounterTime;
        if (elapsed < 0) {
            // A clock in the future (the device clock was set back) never takes lives.
            CounterTime = now;
            TimeDifference = pf::clock::Span{0};
        } else {
            int64_t whole = elapsed / kLifeSeconds;
            storeLives(clampLives(count + whole));
            TimeDifference = pf::clock::Span{elapsed - elapsed % kLifeSeconds};
            CounterTime += TimeDifference.total;
        }
        storeClock();
    }
    scheduleCheck();
}

void CountTimer::GetTimeDifference() {
    int count = loadLives();
    if (count >= MAX_NO_OF_LIVES) {
        if (UpdateTimerTextsEvent.hasSubscribers())
            UpdateTimerTextsEvent.raise(static_cast<int>(TimeDifference.totalSeconds()));
        cancelInvoke(kCheckName);
    }
    int64_t now = pf::clock::nowUnix();
    if (CounterTime > now) {
        CounterTime = now;
        storeClock();
    }
    TimeDifference = pf::clock::span(now, CounterTime + kLifeSeconds);
    if (TimeDifference.total <= 0) {
        if (count >= MAX_NO_OF_LIVES) {
            storeLives(count);
            CounterTime = now;
        } else {
            // Every whole interval that passed is credited, also after a long
            // suspension; the part of the current one already waited carries over.
            int64_t whole = (now - CounterTime) / kLifeSeconds;
            storeLives(clampLives(count + whole));
            CounterTime += whole * kLifeSeconds;
        }
        storeClock();
        TimeDifference = pf::clock::span(now, CounterTime + kLifeSeconds);
    }
    if (UpdateTimerTextsEvent.hasSubscribers())
        UpdateTimerTextsEvent.raise(static_cast<int>(TimeDifference.totalSeconds()));
}

void CountTimer::StartTimer() {
    int count = loadLives() - 1;
    if (count == MAX_NO_OF_LIVES - 1) {
        CounterTime = pf::clock::nowUnix();
        storeClock();
        scheduleCheck();
    }
    int stored = storeLives(count);
    pf::log::info(">>>>>>>>>" + std::to_string(stored));
}

void CountTimer::DecreaseLive() {
    pf::log::info(">>>>DecreaseLive>>>>");
    StartTimer();
}

void CountTimer::AddLives(int addLives) {
    int count = storeLives(clampLives(static_cast<int64_t>(loadLives()) + addLives));
    if (UpdateLivesTextEvent.hasSubscribers()) UpdateLivesTextEvent.raise(count);
}

void CountTimer::resetStatics() {
    UpdateTimerTextsEvent = {};
    UpdateLivesTextEvent = {};
    _instance = {};
}
