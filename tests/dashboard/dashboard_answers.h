#pragma once

// Answers of the fake service for the dashboard's tests, written out as the service sends them.

#include <QByteArray>

namespace veskora::test {

// The dashboard answer of a busy day: every summary figure, two of each list.
inline QByteArray dashboardAnswer(double totalRevenue = 152000) {
    return R"({"summary":{"totalRevenue":)" + QByteArray::number(totalRevenue) +
           R"(,"totalOrders":410,"totalProducts":86,"totalExpenses":9000,
      "todayRevenue":1234.5,"todayOrders":14,"todayExpenses":300,"todayUpi":99.999,"todayCard":450,"todayCash":684.5,
      "pendingDuesTotal":1999.5,"pendingDuesCount":1,"cashDrawerBalance":-120.6,"todayCashIn":1200,"todayCashOut":300,
      "draftPoCount":1,"draftPoTotal":4500,"todayReturnsCount":2,"todayReturnsTotal":250.4},
     "topProducts":[{"name":"Masala Tea","category":"Drinks","sold":120,"revenue":300},
                    {"name":"Samosa","category":"Snacks","sold":80,"revenue":200}],
     "lowStockProducts":[{"name":"Paneer","category":"Dairy","stock":0,"price":99.99},
                         {"name":"Bread","stock":3,"price":"1250.75"}],
     "pendingPurchaseOrders":[{"id":5,"po_number":"PO-0005","supplier_name":"Fresh Farms","total_amount":"4500"}],
     "pendingBills":[{"id":9,"bill_number":"INV-0009","customer_name":"Asha","customer_phone":"9876543210","total_amount":1999.5},
                     {"id":10,"bill_number":"INV-0010","customer_phone":"","total_amount":0.4}]})";
}

inline const QByteArray kTenBills =
    R"([{"id":1,"bill_number":"INV-0101","customer_name":"Ravi","created_at":"2025-03-05 08:37:00","payment_method":"upi","total_amount":1234567.80},
        {"id":2,"bill_number":"INV-0100","created_at":"2025-03-05 08:00:00","total_amount":99.99},
        {"id":3,"bill_number":"INV-0099","customer_name":"Meena","payment_method":"card","total_amount":480}])";

// A reports answer whose figures tell which period it is for (the week's revenue 7000, the
// month's 30000).
inline QByteArray reportsAnswer(bool week) {
    if (week)
        return R"({"summary":{"total_revenue":7000,"today_product_share":{"package":3000,"cooked":1000}},
          "sales_trend":[{"day":"2026-03-08","revenue":2000,"expenses":500,"netprofit":1500},
                         {"day":"2026-03-09","revenue":1500.5,"expenses":300,"netprofit":1200.5},
                         {"day":"2026-03-10","revenue":3500,"expenses":800,"netprofit":2700}],
          "category_sales":[{"category":"Drinks","total_sales":4000,"items_sold":60},{"category":"Snacks","total_sales":3000,"items_sold":40}],
          "category_sales_today":[{"category":"Drinks","total_sales":900,"items_sold":12}],
          "type_revenue_all":[{"product_type":"package","total":5000},{"product_type":"cooked","total":2000}]})";
    return R"({"summary":{"total_revenue":30000,"today_product_share":{"package":3000,"cooked":1000}},
      "sales_trend":[{"day":"2026-02-20","revenue":10000,"expenses":2000,"netprofit":8000},
                     {"day":"2026-03-10","revenue":20000,"expenses":4000,"netprofit":16000}],
      "category_sales":[{"category":"Drinks","total_sales":18000,"items_sold":200},
                        {"category":"Snacks","total_sales":9000,"items_sold":100},
                        {"category":"Bakery","total_sales":3000,"items_sold":50}],
      "category_sales_today":[{"category":"Drinks","total_sales":900,"items_sold":12}],
      "type_revenue_all":[{"product_type":"package","total":21000},{"product_type":"cooked","total":9000}]})";
}

// A reports answer of the week or the month (as reportsAnswer) with a sales row for each of
// `products` products, as a large shop's answer has, a recent bill and a top seller.
inline QByteArray reportsAnswerWithRows(bool week, int products) {
    QByteArray rows;
    rows.reserve(products * 96);
    for (int i = 0; i < products; ++i)
        rows += (i ? R"(,{"name":"Product number )" : R"({"name":"Product number )") + QByteArray::number(i) +
                R"(","category":"Category )" + QByteArray::number(i % 40) + R"(","stock":)" +
                QByteArray::number(i % 500) + R"(,"sold":3,"revenue":75.5})";
    QByteArray answer = reportsAnswer(week);
    answer.chop(1); // the closing brace
    return answer + R"(,"top_products":[{"name":"Masala Tea","category":"Drinks","revenue":300,"sold":120}],)"
                    R"("recent_bills":[{"bill_number":"INV-1","total_amount":10}],"all_products_sales":[)" +
           rows + "]}";
}

} // namespace veskora::test
