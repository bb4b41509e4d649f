#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/store_settings.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace veskora {

class AuthProvider;
class PosProvider;
class SettingsProvider;

// A notice the flow asks its screen to show.
struct CheckoutNotice {
    enum class Tone { Plain, Success, Failure, Warning };
    QString text;
    Tone tone = Tone::Plain;
    int durationMs = 4000;
};

// What a run of the checkout came to, for the screen to show.
struct CheckoutOutcome {
    enum class Kind {
        Skipped,       // nothing to save
        Saved,         // a new bill was saved
        Updated,       // the edited bill was saved
        UpdateRefused, // the service did not take the edited bill; the edit stays
        Failed,        // nothing was saved (or, for a warning notice, nobody can tell)
    };
    Kind kind = Kind::Skipped;
    std::optional<Bill> bill{};
    // The settings the receipt is shown with.
    StoreSettings receiptSettings{};
    // The screen clears its customer and discount fields.
    bool clearFields = false;
    // Printing was asked: the receipt dialog opens with the bill.
    bool openReceipt = false;
    // Printing was asked and set up to go straight to a printer, but nothing was printed: why,
    // for the receipt dialog to say. Empty when printed or when direct printing is off.
    QString printProblem{};
    // The printer that took the silent print, for the receipt dialog to name; empty when none did.
    QString printedOn{};
    // Saved without printing: the screen hands over to the orders page.
    bool orderSaved = false;
    // Shown in this order, before the receipt opens.
    QList<CheckoutNotice> notices{};
};

// The saving end of the till: saves the cart as a new bill (or the edited bill again), prints a
// new bill's receipt silently when the user has set that up, and says what the screen is to
// show. It knows no widgets; the cart panel runs it and shows its outcome.
class VESKORA_APP_EXPORT CheckoutFlow {
public:
    CheckoutFlow(PosProvider& pos, SettingsProvider& settings, AuthProvider& auth);

    // stillShown tells whether the screen that asked is still there; once it is gone after the
    // save, the run ends without printing. Never throws.
    QCoro::Task<CheckoutOutcome> run(bool print, std::function<bool()> stillShown);

private:
    PosProvider& _pos;
    SettingsProvider& _settings;
    AuthProvider& _auth;
};

} // namespace veskora
