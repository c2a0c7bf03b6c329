/*
 * Carries friends and requests from the platform service into the hub, and the hub's hooks back
 * out as service calls. refresh starts three separate fetches, whose callbacks fill the hub's
 * lists and note names and picture addresses by friend id. loadPicture looks addresses up in that
 * map, so a friend's picture can load only after a list with that friend has arrived.
 */
#include "services/FriendsServiceAdapter.h"

#include "platform/log.h"
#include "services/FriendPictures.h"
#include "services/PlayerState.h"
#include "services/Util.h"

void FriendsServiceAdapter::resetStatics() { pictureUrls_.clear(); }

RawEntry FriendsServiceAdapter::rawEntry(const pf::device::Friend& f) {
    return RawEntry::friendEntry(f.id, f.name, f.pictureUrl);
}

std::optional<RequestData> FriendsServiceAdapter::requestData(const pf::device::FriendRequest& r) {
    // Both ids are needed later: the sender's to send a life, the request's to delete it.
    if (r.id.empty() || r.fromId.empty()) return std::nullopt;
    RequestData d;
    if (r.kind == "askLife")
        d.AskingFor = "Life";
    else if (r.kind == "life")
        d.AskingFor = "GiftLife";
    else
        return std::nullopt;
    d.SenderName = r.fromName;
    d.SenderID = r.fromId;
    d.RequestID = r.id;
    return d;
}

namespace {
// Besides building the list it records each friend's address and name. Both friend lists share
// these maps, so for a repeated id the later entry wins. Entries without an id are left out.
std::vector<RawEntry> rawList(const std::vector<pf::device::Friend>& list,
                              std::map<std::string, std::string>& urls) {
    std::vector<RawEntry> out;
    for (const auto& f : list) {
        if (f.id.empty()) continue;
        urls[f.id] = f.pictureUrl;
        FBMainMenu::PlayerNames[f.id] = f.name;
        out.push_back(FriendsServiceAdapter::rawEntry(f));
    }
    return out;
}
}  // namespace

void FriendsServiceAdapter::refresh() {
    auto& service = pf::device::friends();
    // Nobody signed in: the lists stay undelivered, so the friends pop-up does not open.
    if (!service.loggedIn()) return;
    PlayerState::userName = service.userName();
    service.fetchFriends(
        [](std::vector<pf::device::Friend> list) { FBMainMenu::friends = rawList(list, pictureUrls_); });
    service.fetchInvitableFriends([](std::vector<pf::device::Friend> list) {
        FBMainMenu::invitableFriends = rawList(list, pictureUrls_);
    });
    service.fetchRequests([](std::vector<pf::device::FriendRequest> list) {
        std::vector<RequestData> requests;
        for (const auto& r : list) {
            auto d = requestData(r);
            if (!d) continue;
            // An empty sender name must not overwrite one already known from a friend list.
            if (!d->SenderName.empty()) FBMainMenu::PlayerNames[d->SenderID] = d->SenderName;
            requests.push_back(std::move(*d));
        }
        auto hub = FBMainMenu::Instance();
        hub->requestsDetails = std::move(requests);
        // The size is read from the hub because the local vector has been moved from. Two accepted
        // requests give "requests 2".
        hub->recentFBRequestsResult = "requests " + std::to_string(hub->requestsDetails->size());
        hub->updateFBMessagesText();
    });
}

void FriendsServiceAdapter::loadPicture(const std::string& path, FBMainMenu::LoadPictureCallback done) {
    auto id = Util::IdOfPicturePath(path);
    if (!id) return;
    std::string url;
    // The id "me" stands for the signed-in user, whose address comes from the service and not from
    // the map.
    if (*id == "me") {
        url = pf::device::friends().userPictureUrl();
    } else if (auto it = pictureUrls_.find(*id); it != pictureUrls_.end()) {
        url = it->second;
    }
    // With no address known, done is not called, so a caller cannot count on an answer.
    if (url.empty()) return;
    pf::startGlobalRoutine(friendpictures::fetch(url, std::move(done)));
}

FBMainMenu::Services FriendsServiceAdapter::hubServices() {
    FBMainMenu::Services s;
    s.refreshRequests = [] { refresh(); };
    s.loadPictureAPI = [](const std::string& path, FBMainMenu::LoadPictureCallback done) {
        loadPicture(path, std::move(done));
    };
    s.sendLife = [](const std::vector<std::string>& to) {
        pf::device::friends().sendRequest(to, "life", "", [](bool ok) {
            if (!ok) pf::log::warning("Lives could not be sent");
        });
    };
    s.deleteRequest = [](const std::string& id) { pf::device::friends().deleteRequest(id); };
    s.askFriends = [](const std::vector<std::string>& ids, bool invite) {
        // invite is copied into the callback, which may run after this hook has returned.
        pf::device::friends().sendRequest(ids, invite ? "invite" : "askLife", "", [invite](bool ok) {
            if (!ok)
                pf::log::warning(invite ? "Invitations could not be sent" : "Lives could not be asked for");
        });
    };
    return s;
}
