#include "engine/RecalcQueue.h"

#include "common/NumberText.h"

#include <algorithm>

namespace vt {

std::string RequestText(const RecalcRequest& request) {
    std::string text(1, request.Support ? 'S' : ' ');
    text += std::to_string(request.Comparison);
    text += '-';
    text += std::to_string(request.Entry);
    return text;
}

std::optional<RecalcRequest> ParseRequest(std::string_view text) {
    if (text.size() < 4 || text.size() > 5 || text[2] != '-') return std::nullopt;
    if (text[0] != 'S' && text[0] != ' ') return std::nullopt;
    if (text[1] < '1' || text[1] > '0' + SlotCount) return std::nullopt;
    const auto entry = ParseInteger(text.substr(3));
    if (!entry || *entry < 0 || *entry > ArchetypeCount) return std::nullopt;
    return RecalcRequest{text[0] == 'S', text[1] - '0', static_cast<int>(*entry)};
}

void RunRequest(const RecalcRequest& request, const EntryComputation& compute) {
    const int c = request.Comparison;
    if (request.Support) {
        if (request.Entry == 0) {
            for (int k = MainArchetypeCount + 1; k <= ArchetypeCount; ++k) compute(c, k);
        } else {
            compute(c, request.Entry);
        }
        for (int k = 1; k <= MainArchetypeCount; ++k) compute(c, k);
    } else if (request.Entry == 0) {
        for (int k = 1; k <= MainArchetypeCount; ++k) compute(c, k);
    } else {
        compute(c, request.Entry);
    }
}

bool RecalcQueue::Holds(const std::string& text) const {
    return std::find(queue_.begin(), queue_.end(), text) != queue_.end();
}

void RecalcQueue::StackResults(int c, int entry, bool support, bool all) {
    const bool withSupport = entry > MainArchetypeCount || support;
    if (all) entry = 0;
    const std::string text = RequestText({withSupport, c, entry});
    if (Holds(text) || Holds(RequestText({true, c, 0}))) return;
    if (!withSupport && (Holds(RequestText({false, c, 0})) || Holds(RequestText({true, c, entry})))) return;
    queue_.push_back(text);
}

bool RecalcQueue::Tick(const EntryComputation& compute, const std::function<void()>& buildTree) {
    if (queue_.empty() || running_) return false;
    running_ = true;
    // Requests queued while this batch computes wait for the next tick.
    for (auto n = queue_.size(); n > 0; --n) {
        const std::string text = queue_.front();
        queue_.pop_front();
        if (const auto request = ParseRequest(text)) RunRequest(*request, compute);
    }
    buildTree();
    running_ = false;
    return true;
}

void ATAllResults(Engine& engine, int c, bool withSupport) {
    if (withSupport) {
        for (int k = MainArchetypeCount + 1; k <= ArchetypeCount; ++k) ATResults(engine, c, k);
    } else {
        ATResults(engine, c, engine.Model.CurrentArchetype);
    }
    for (int k = 1; k <= MainArchetypeCount; ++k) ATResults(engine, c, k);
}

} // namespace vt
