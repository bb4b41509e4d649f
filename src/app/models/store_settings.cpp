/*
 * Copies the settings and overwrites the fields whose change is set, even to an empty text.
 */
#include "store_settings.h"

namespace veskora {

StoreSettings StoreSettings::copyWith(const Changes& changes) const {
    StoreSettings s = *this;
    if (changes.logoUrl)
        s.logoUrl = changes.logoUrl;
    if (changes.siteColor)
        s.siteColor = *changes.siteColor;
    return s;
}

} // namespace veskora
