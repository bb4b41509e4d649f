#pragma once

#include "app_export.h"
#include "models/business_creation.h"

#include "views/common/tables/change_request.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace veskora {

class DataRepository;

// The words of a "Create New Store" dialog: the stores page and the stores dashboard each word
// it their own way around the same fields and the same request.
struct StoreCreateWording {
    QString message; // under the title; none when empty
    QString infoHeading; // above the store's own fields; none when empty
    QString nameLabel;
    QString nameHint;
    QString descriptionLabel;
    QString descriptionHint;
    QString adminHeading; // above the three admin fields; none when empty
    QString adminNameLabel;
    QString adminNameHint;
    QString adminEmailLabel;
    QString adminEmailHint;
    QString adminPasswordLabel;
    QString adminPasswordHint;
    // A field left empty (after trimming) goes as null when true, as an empty text when false.
    bool emptyAsNull = false;
};

// What the five fields send: each trimmed but the password, which goes as typed; an empty one
// (a password of blanks alone counts as empty) as the wording asks.
VESKORA_APP_EXPORT BusinessCreation storeCreationOf(const QString& name, const QString& description,
                                                    const QString& adminName, const QString& adminEmail,
                                                    const QString& adminPassword, bool emptyAsNull);

// Opens the dialog over the page (object name "storeDialog"; fields "name", "description",
// "ownerName", "ownerEmail", "ownerPassword"). A blank name is refused under its field. While the
// request runs nothing closes the dialog. The page tells the outcome in a notice: "Store created
// successfully!", and onCreated runs, after which the dialog closes; or "Failed to create store"
// followed by the cause when one is known (the service's reason, "Could not reach the service"),
// which the dialog also shows above its actions while it stays open with everything typed. The
// outcome is told even when the dialog was taken away meanwhile (the navigator closing every
// dialog): the store exists either way. When the answer is lost (no connection, a time-out),
// readState reads the page's stores again and the dialog stays open with everything typed,
// saying the change may have gone through. Completes when the dialog has closed.
VESKORA_APP_EXPORT QCoro::Task<> createStoreWithDialog(QWidget* page, DataRepository& repository,
                                                       StoreCreateWording wording,
                                                       std::function<void()> onCreated, StateReader readState);

} // namespace veskora
