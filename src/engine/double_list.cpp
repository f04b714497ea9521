/*
 * Appends numbers to a list that reserves its first room at once.
 */
#include "engine/double_list.h"

int32_t CDoubleList::Add(double x) {
    // Clear keeps the capacity, so a reused list does not reserve again.
    if (items_.capacity() == 0)
        items_.reserve(kInitialCapacity);
    items_.push_back(x);
    return Count();
}
