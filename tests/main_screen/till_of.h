#pragma once

// The till's parts as the main screen shows them: null while another page is shown (or, for
// the cart panel and the cart bar, in the other size class).

#include "views/shell/pos_screen.h"
#include "views/till/barcode_scanner_capture.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/mobile_cart_bar.h"
#include "views/till/till_page.h"

namespace veskora::test {

inline TillPage* tillOf(const PosScreen* screen) {
    return screen ? qobject_cast<TillPage*>(screen->currentPage()) : nullptr;
}

template <typename Part> Part* tillPartOf(const PosScreen* screen, Part* (TillPage::*part)() const) {
    TillPage* till = tillOf(screen);
    return till ? (till->*part)() : nullptr;
}

inline CataloguePane* cataloguePaneOf(const PosScreen* s) { return tillPartOf(s, &TillPage::cataloguePane); }
inline CartPanel* cartPanelOf(const PosScreen* s) { return tillPartOf(s, &TillPage::cartPanel); }
inline MobileCartBar* mobileCartBarOf(const PosScreen* s) { return tillPartOf(s, &TillPage::mobileCartBar); }
inline BarcodeScannerCapture* scannerOf(const PosScreen* s) { return tillPartOf(s, &TillPage::scanner); }

} // namespace veskora::test
