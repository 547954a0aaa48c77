/*
 * Works out order dates as whole microseconds, so that as few tasks as possible get a new value.
 * reassign() keeps the longest set already in order, fills each run between kept values, and
 * renumbers everything if one run does not fit. between() handles a single place and returns
 * nothing where reassign() would renumber.
 */
#include "store/model/ManualOrder.h"

#include <algorithm>
#include <cstdint>

namespace ManualOrder {

namespace {

using foundation::Date;

// Indices of a longest strictly increasing subsequence (patience sorting), ascending.
std::vector<std::size_t> longestIncreasing(const std::vector<std::int64_t> &v)
{
    // For 5, 1, 3, 2 the tails end as indices 1 and 3 (values 1 and 2), which is also the result.
    std::vector<std::size_t> tails;  // index of the smallest tail of each length
    std::vector<std::ptrdiff_t> previous(v.size(), -1);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // An equal value replaces a tail instead of extending the sequence, so of several equal
        // dates at most one is kept.
        auto it = std::lower_bound(tails.begin(), tails.end(), v[i],
                                   [&](std::size_t t, std::int64_t x) { return v[t] < x; });
        if (it != tails.begin())
            previous[i] = std::ptrdiff_t(*(it - 1));
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<std::size_t> out;
    // The -1 ends the chain and also covers empty input.
    for (std::ptrdiff_t i = tails.empty() ? -1 : std::ptrdiff_t(tails.back()); i >= 0; i = previous[std::size_t(i)])
        out.push_back(std::size_t(i));
    std::reverse(out.begin(), out.end());
    return out;
}

// Spacing of tasks placed before the first kept one: a millisecond leaves room for later drags.
constexpr std::int64_t spacingBeforeFirst = 1000;

}  // namespace

std::vector<std::optional<Date>> reassign(const std::vector<Date> &current, Date now)
{
    const std::size_t n = current.size();
    std::vector<std::int64_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = current[i].microsecondsSince1970();
    std::vector<char> kept(n, 0);
    for (std::size_t i : longestIncreasing(v))
        kept[i] = 1;

    std::vector<std::optional<Date>> out(n);
    bool roomy = true;
    for (std::size_t a = 0; a < n && roomy;) {
        if (kept[a]) {
            ++a;
            continue;
        }
        // The run [a, b) takes in all adjacent entries to move, so v[a - 1] and v[b], where they
        // exist, are kept values.
        std::size_t b = a;
        while (b < n && !kept[b])
            ++b;
        const std::int64_t k = std::int64_t(b - a);
        const bool hasLow = a > 0, hasHigh = b < n;
        const std::int64_t lo = hasLow ? v[a - 1] : 0, hi = hasHigh ? v[b] : 0;
        for (std::int64_t j = 0; j < k; ++j) {
            std::int64_t value;
            if (!hasHigh) {
                // With now = 400 and a neighbour at 500, the run starts at 501 and stays behind
                // it.
                const std::int64_t start = hasLow ? std::max(now.microsecondsSince1970(), lo + 1) : now.microsecondsSince1970();
                value = start + j;
            } else if (!hasLow) {
                // Two tasks before hi = 10000 get 8000 and 9000.
                value = hi - (k - j) * spacingBeforeFirst;
            } else {
                // 128 bits keep the difference and the product below from overflowing. Two tasks
                // between 10 and 13 get 11 and 12; between 10 and 12 the gap of 2 is too small.
                const __int128 gap = __int128(hi) - lo;
                if (gap <= k) {
                    roomy = false;
                    break;
                }
                value = std::int64_t(lo + gap * (j + 1) / (k + 1));
            }
            out[a + std::size_t(j)] = Date::fromMicrosecondsSince1970(value);
        }
        a = b;
    }
    if (roomy)
        return out;
    // Overwrites any values already placed, and gives the kept entries new ones too.
    std::int64_t next = now.microsecondsSince1970();
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Date::fromMicrosecondsSince1970(next++);
    return out;
}

std::optional<Date> between(const Neighbours &neighbours, Date now)
{
    const auto &[previous, next] = neighbours;
    if (!next) {
        const std::int64_t at = now.microsecondsSince1970();
        return Date::fromMicrosecondsSince1970(previous ? std::max(at, previous->microsecondsSince1970() + 1) : at);
    }
    const std::int64_t hi = next->microsecondsSince1970();
    if (!previous)
        return Date::fromMicrosecondsSince1970(hi - spacingBeforeFirst);
    const std::int64_t lo = previous->microsecondsSince1970();
    const __int128 gap = __int128(hi) - lo;
    // Also catches neighbours that are equal or in reverse order. A gap of 2, such as 10 to 12,
    // yields 11.
    if (gap <= 1)
        return std::nullopt;
    return Date::fromMicrosecondsSince1970(std::int64_t(lo + gap / 2));
}

}  // namespace ManualOrder
