#pragma once

#include "product_image.h"
#include "record_table.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <map>
#include <optional>

namespace veskora::demo {

// Everything the demo service knows, in memory: one table per kind of record, the platform's
// settings, the signed-in sessions and the uploaded image bytes. It also holds the few moves
// that several requests share (cash in and out of the drawer, the open shift, the audit trail),
// so that every road leaves the same traces.
class DemoStore {
public:
    explicit DemoStore(QString baseUrl);

    // http://127.0.0.1:<port>, for the absolute image addresses the service hands out.
    const QString baseUrl;

    RecordTable businesses, users, categories, products, customers, media, bills, purchaseOrders,
        purchaseReceipts, itemReturns, stockAdjustments, expenses, suppliers, cashMovements, shifts,
        activityLogs;
    OrderedJson platformSettings = OrderedJson::object();
    OrderedJson branding = OrderedJson::object();
    QHash<qint64, QString> passwordHashes; // by user id
    QHash<qint64, QByteArray> uploads;     // uploaded image bytes by media id
    ProductImage images;

    static constexpr qint64 walkInCustomerId = 1;

    // ---- Sessions ----
    QString startSession(qint64 userId);
    void endSession(const QString& token) { m_sessions.remove(token); }
    OrderedJson* userForToken(const QString& token);
    // The account without secrets, with its store's name.
    OrderedJson publicUser(const OrderedJson& user) const;
    static bool isSuperAdmin(const OrderedJson& user);

    // ---- Time ----
    // The service's clock; the seed sets it to write history in the past.
    QDateTime now() const;
    void setClock(std::optional<QDateTime> at) { m_clock = at; }
    QString nowText() const { return timeText(now()); }
    // The service's time form, YYYY-MM-DD HH:MM:SS in UTC.
    static QString timeText(const QDateTime& at);
    static QDateTime parseTime(const QString& text);
    // The calendar day in India of a stored time, and today there.
    static QDate appDate(const QString& stored);
    QDate today() const;

    // ---- Shared moves ----
    QString storeName(qint64 businessId) const;
    // "<prefix>-0001", counting per prefix.
    QString nextNumber(const QString& prefix);
    qint64 nextLineId() { return m_nextLineId++; }

    double drawerBalance(qint64 businessId) const;
    // Records one movement of the drawer and gives it; the balance follows.
    const OrderedJson& recordCash(qint64 businessId, const OrderedJson* user, const QString& type,
                                  double amount, const QString& source, const QString& reference,
                                  const std::optional<QString>& notes);
    // The shop's open shift, opened now with the drawer's balance when there is none.
    OrderedJson& openShift(qint64 businessId, const OrderedJson* user);
    // The open shift with its running figures filled in.
    OrderedJson shiftWithFigures(const OrderedJson& shift) const;

    void log(qint64 businessId, const OrderedJson* user, const QString& action, const QString& entityType,
             std::optional<qint64> entityId, const QString& details);

    // The cash part of a paid bill: its cash payments, or all of it when paid in cash.
    static double cashPart(const OrderedJson& bill);
    // Product ids to names of their category, "General" without one.
    QString categoryName(const OrderedJson& product) const;

private:
    QHash<QString, qint64> m_sessions; // token -> user id
    std::optional<QDateTime> m_clock;
    std::map<QString, int> m_counters;
    qint64 m_nextLineId = 1;
};

} // namespace veskora::demo
