// The streaming rule: the first pattern still open is given as its matches
// come when they come in order; once it passes its limit, the next one's held
// matches are given and it becomes the open one. Matches that come in no
// order are held until the end.
#include "match_order.h"

#include <algorithm>

namespace ostrevin {

OrderedMatches::OrderedMatches(std::uint64_t limit, MatchLess less, std::vector<Arrival> arrivals,
                               Give give)
    : limit(limit),
      kept(limit == NO_LIMIT ? NO_LIMIT : limit + 1),
      less(less),
      arrivals(std::move(arrivals)),
      give(std::move(give)),
      inOrderOpen(static_cast<std::size_t>(
          std::count(this->arrivals.begin(), this->arrivals.end(), Arrival::InOrder))) {
    openNext();  // nothing is held yet: this only passes the patterns with no match
}

bool OrderedMatches::add(const TraceMatch& match) {
    if (refused) return false;
    Pattern& pattern = patterns[match.pattern];  // made at its first match
    if (pattern.past) return true;
    if (inOrder(match.pattern) && match.pattern == open) return giveOne(match.pattern, pattern, match);
    hold(match.pattern, pattern, match);
    return true;
}

void OrderedMatches::arrivedPastLimit(std::size_t index, Pattern& pattern) {
    if (pattern.full) return;
    pattern.full = true;
    if (inOrder(index)) --inOrderOpen;
}

// Keeps the `kept` least. In order, the first `kept` are the least.
void OrderedMatches::hold(std::size_t index, Pattern& pattern, const TraceMatch& match) {
    if (inOrder(index)) {
        if (pattern.held.size() < kept) pattern.held.push_back(match);
        if (pattern.held.size() == kept) arrivedPastLimit(index, pattern);
        return;
    }
    if (pattern.held.size() == kept) {
        if (!less(match, pattern.held.front())) return;
        std::pop_heap(pattern.held.begin(), pattern.held.end(), less);
        pattern.held.pop_back();
    }
    pattern.held.push_back(match);
    std::push_heap(pattern.held.begin(), pattern.held.end(), less);
}

// Gives one match of the open pattern; one past the limit closes it, and the
// patterns after it come in turn.
bool OrderedMatches::giveOne(std::size_t index, Pattern& pattern, const TraceMatch& match) {
    if (pattern.given == limit) {
        pattern.past = true;
        arrivedPastLimit(index, pattern);
        ++open;
        return openNext();
    }
    ++pattern.given;
    if (!give(match)) {
        refused = true;
        return false;
    }
    return true;
}

// From `open` on, passes the patterns that are done: those that can have no
// match, and those whose held matches pass the limit, given as it comes to
// them. Stops at the first that may have more to give.
bool OrderedMatches::openNext() {
    for (; open < arrivals.size(); ++open) {
        if (arrivals[open] == Arrival::None) continue;
        const auto next = patterns.find(open);
        if (next == patterns.end()) return true;
        if (!giveHeld(open, next->second)) return false;
        if (!next->second.past) return true;
    }
    return true;
}

bool OrderedMatches::giveHeld(std::size_t index, Pattern& pattern) {
    std::vector<TraceMatch> held;
    held.swap(pattern.held);
    if (!inOrder(index)) std::sort_heap(held.begin(), held.end(), less);
    for (const TraceMatch& match : held) {
        if (pattern.past) break;
        if (pattern.given == limit) {
            pattern.past = true;
            break;
        }
        ++pattern.given;
        if (!give(match)) {
            refused = true;
            return false;
        }
    }
    return true;
}

bool OrderedMatches::finish() {
    if (refused) return false;
    for (auto it = patterns.lower_bound(open); it != patterns.end(); ++it) {
        open = it->first;
        if (!giveHeld(it->first, it->second)) return false;
    }
    open = arrivals.size();
    return true;
}

bool OrderedMatches::isFull(std::size_t pattern) const {
    const auto found = patterns.find(pattern);
    return found != patterns.end() && found->second.full;
}

double OrderedMatches::inOrderShare() const {
    if (limit == NO_LIMIT) return 0;
    if (inOrderOpen == 0) return 1;
    double least = 1;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        if (!inOrder(i)) continue;
        const auto found = patterns.find(i);
        if (found == patterns.end()) return 0;
        const Pattern& pattern = found->second;
        if (pattern.full) continue;
        least = std::min(least, double(pattern.given + pattern.held.size()) / double(kept));
    }
    return least;
}

std::size_t OrderedMatches::pastLimit() const {
    return static_cast<std::size_t>(std::count_if(
        patterns.begin(), patterns.end(), [](const auto& entry) { return entry.second.past; }));
}

}  // namespace ostrevin
