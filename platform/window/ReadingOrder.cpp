/*
 * Sorts controls by height once, then peels off one line at a time: the first control left starts
 * the line and gathers its neighbours, which are then sorted by left edge.
 */
#include "platform/window/ReadingOrder.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

// Whether two controls stand on one line: the middle of one, from top to bottom, lies within the
// other's height.
bool onOneLine(const QRect &one, const QRect &other)
{
    const auto middleWithin = [](const QRect &inner, const QRect &outer) {
        const int middle = inner.top() + inner.height() / 2;
        return middle >= outer.top() && middle < outer.top() + outer.height();
    };
    // Both ways are tried for a small control beside a tall one: heights 40 to 50 and 0 to 60 have
    // middles 45 and 30, and only 45 lies within the other.
    return middleWithin(one, other) || middleWithin(other, one);
}

} // namespace

QList<QWidget *> inReadingOrder(QList<QWidget *> controls)
{
    const auto byTop = [](const QWidget *one, const QWidget *other) {
        const QRect a = one->geometry(), b = other->geometry();
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    };
    const auto byLeft = [](const QWidget *one, const QWidget *other) {
        const QRect a = one->geometry(), b = other->geometry();
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    };
    std::stable_sort(controls.begin(), controls.end(), byTop);
    QList<QWidget *> ordered;
    ordered.reserve(controls.size());
    while (!controls.isEmpty()) {
        const QRect first = controls.first()->geometry();
        QList<QWidget *> line, rest;
        // The first control joins unconditionally: one of zero height is not on a line even with
        // itself, and the loop would never end. The rest stays sorted by top.
        for (QWidget *control : std::as_const(controls))
            (line.isEmpty() || onOneLine(first, control->geometry()) ? line : rest) << control;
        std::stable_sort(line.begin(), line.end(), byLeft);
        ordered << line;
        controls = rest;
    }
    return ordered;
}

} // namespace platform
