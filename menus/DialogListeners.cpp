/*
 * Unbinds the handlers whose owner still exists, then empties the list, so a repeated call does
 * nothing.
 */
#include "DialogListeners.h"

void DialogListeners::removeAll() {
    for (Entry& entry : mEntries)
        if (entry.owner.get()) entry.remove();
    mEntries.clear();
}
