/*
 * Orders values and objects in memory by sort descriptors: compareObjects reads each key path on
 * both objects, compareSortValues decides, and the first key that differs settles the result.
 */
#include "platform/objectstore/SortDescriptor.h"

#include "platform/objectstore/Object.h"
#include "platform/objectstore/TextFolding.h"
#include "platform/objectstore/Value.h"

namespace objectstore {

int compareSortValues(const Value &a, const Value &b, Comparator comparator)
{
    if (comparator == Comparator::localizedCaseInsensitive && a.kind() == Value::Kind::string
        && b.kind() == Value::Kind::string)
        return TextFolding::localizedCaseInsensitiveCompare(a.toString(), b.toString());
    return Value::compare(a, b);
}

int compareObjects(const Object &a, const Object &b, const std::vector<SortDescriptor> &sorts)
{
    for (const auto &s : sorts) {
        const QStringList keys = s.key.split(QLatin1Char('.'));
        int c = compareSortValues(a.valueForKeyPath(keys), b.valueForKeyPath(keys), s.comparator);
        if (c != 0)
            return s.ascending ? c : -c;
    }
    // Equal on all keys, so the object's own key decides, ascending even when the sorts descend,
    // like the last term addSorts writes.
    const auto pa = a.objectID().pk, pb = b.objectID().pk;
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

}  // namespace objectstore
