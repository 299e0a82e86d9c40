#pragma once

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace folivo {

template <typename Range, typename F>
void ForEach(const Range& range, F action)
{
    for (const auto& element : range) {
        action(element);
    }
}

template <typename T, typename... Values>
bool EqualsAnyOf(const T& obj, const Values&... values)
{
    return ((obj == values) || ...);
}

// A new list with the elements in random order; the list itself is not changed.
template <typename List>
List Shuffle(const List& list)
{
    List copy = list;
    std::mt19937 random(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
    auto n = static_cast<long long>(copy.size());
    while (n > 1) {
        std::uniform_int_distribution<long long> pick(0, n - 1);
        const long long k = pick(random);
        --n;
        std::swap(copy[k], copy[n]);
    }
    return copy;
}

// Sorts a collection in place by moves, one per position, so that its observers see moves and no reset.
// `comparison` answers below, equal to or above zero, as a three-way comparison does. The collection needs
// size(), at(i) and move(from, to), as QList and the list models have.
template <typename Collection, typename T>
void SortByMoves(Collection& collection, const std::function<int(const T&, const T&)>& comparison)
{
    std::vector<T> sorted;
    sorted.reserve(static_cast<std::size_t>(collection.size()));
    for (qsizetype i = 0; i < static_cast<qsizetype>(collection.size()); ++i) {
        sorted.push_back(collection.at(i));
    }
    std::sort(sorted.begin(), sorted.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
    for (qsizetype i = 0; i < static_cast<qsizetype>(sorted.size()); ++i) {
        // Only the unsorted rest is searched: an equal element already placed must stay where it is.
        for (qsizetype j = i; j < static_cast<qsizetype>(collection.size()); ++j) {
            if (collection.at(j) == sorted[static_cast<size_t>(i)]) {
                if (j != i) {
                    collection.move(j, i);
                }
                break;
            }
        }
    }
}

}  // namespace folivo
