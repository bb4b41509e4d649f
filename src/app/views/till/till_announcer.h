#pragma once

#include "app_export.h"

#include <QLabel>
#include <QString>

namespace veskora {

class PosProvider;
class Product;

// What the till tells a screen-reader user of the sale: "Sugar 1 kg added — 1 item, ₹50" when a
// product goes into the cart from the catalogue, and the payable total whenever it changes
// otherwise. It is an alert that shows nothing; its text is what was last said.
class VESKORA_APP_EXPORT TillAnnouncer : public QLabel {
    Q_OBJECT
public:
    explicit TillAnnouncer(PosProvider* pos, QWidget* parent);

    // A product was just added to the cart; says so with the count and total, unless nothing
    // was added (the till was saving and keeps it for later).
    void productAdded(const Product& product);
    // A product was added and something else has said so already: only the total is taken as heard.
    void productAddedQuietly();

    static QString addedText(const QString& name, int itemCount, const QString& total);
    static QString totalText(const QString& total);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _onTillChanged();
    void _checkTotal();
    QString _payable() const;
    void _say(const QString& text);

    PosProvider* _pos;
    QString _heardTotal;
    int _countBeforeAdd = 0;
    bool _checkPending = false;
};

} // namespace veskora
