/*
 * Draws random ids from a pool of allowed characters and estimates how many different ids such a
 * pool can give.
 */
#include "frame/util/RandomIdGenerator.h"

#include <cmath>
#include <limits>

namespace folivo {

namespace {
QString Pool(bool upper, bool lower, bool numbers)
{
    QString pool;
    if (upper) {
        pool += RandomIdGenerator::UpperCaseLettersPool;
    }
    if (lower) {
        pool += RandomIdGenerator::LowerCaseLettersPool;
    }
    if (numbers) {
        pool += RandomIdGenerator::NumbersPool;
    }
    return pool;
}
}  // namespace

QString RandomIdGenerator::CreateId(int length, bool useUpperCaseLetters, bool useLowerCaseLetters, bool useNumbers)
{
    const QString pool = Pool(useUpperCaseLetters, useLowerCaseLetters, useNumbers);
    QString id;
    if (pool.isEmpty()) {
        return id;
    }
    // bounded() excludes its upper limit, so the index stays inside the pool. Characters may
    // repeat, and a length of zero or less gives an empty id.
    for (int i = 0; i < length; ++i) {
        id += pool[static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<int>(pool.size())))];
    }
    return id;
}

qint64 RandomIdGenerator::GetMaxUniqueIdsCount(int length, bool useUpperCaseLetters, bool useLowerCaseLetters,
                                               bool useNumbers)
{
    const auto size = static_cast<float>(Pool(useUpperCaseLetters, useLowerCaseLetters, useNumbers).size());
    const float count = std::pow(size, static_cast<float>(length));
    // Counts near or above the qint64 limit of about 9.22e18 are capped, because casting a float
    // that does not fit is undefined. Four digits give 10000; twenty give 1e20 and so the maximum.
    if (!(count < 9.2e18f)) {
        return std::numeric_limits<qint64>::max();
    }
    return static_cast<qint64>(count);
}

}  // namespace folivo
