#include "api_answer_readers.h"

using namespace Qt::Literals::StringLiterals;

namespace veskora::answers {

namespace {

ServiceError shapeError(const QString& what, const QString& shape, int status) {
    return ServiceError(u"%1 is not %2 (HTTP %3)"_s.arg(what, shape).arg(status), ServiceError::Kind::Decode);
}

QString memberOfTheAnswer(std::string_view key) {
    return u"The answer's \""_s + QString::fromUtf8(key.data(), qsizetype(key.size())) + u'"';
}

} // namespace

QString idPath(const QString& prefix, qint64 id, const QString& suffix) {
    return prefix + QString::number(id) + suffix;
}

ServiceError notAnObject(int status) {
    return shapeError(u"The answer"_s, u"a JSON object"_s, status);
}

ServiceError notAList(int status) {
    return shapeError(u"The answer"_s, u"a JSON list"_s, status);
}

ServiceError memberNotAnObject(std::string_view key, int status) {
    return shapeError(memberOfTheAnswer(key), u"a JSON object"_s, status);
}

ServiceError memberNotAList(std::string_view key, int status) {
    return shapeError(memberOfTheAnswer(key), u"a JSON list"_s, status);
}

ServiceError elementNotAnObject(int status) {
    return shapeError(u"An element of the list"_s, u"a JSON object"_s, status);
}

JsonValue objectOf(const ApiAnswer& answer) {
    const JsonValue root = answer.json();
    if (!root.isObject())
        throw notAnObject(answer.status());
    return root;
}

JsonValue listOf(const ApiAnswer& answer) {
    const JsonValue root = answer.json();
    if (!root.isArray())
        throw notAList(answer.status());
    return root;
}

JsonValue objectIn(const JsonValue& object, std::string_view key, int status) {
    const JsonValue member = object[key];
    if (!member.isObject())
        throw memberNotAnObject(key, status);
    return member;
}

JsonValue listIn(const JsonValue& object, std::string_view key, int status) {
    const JsonValue member = object[key];
    if (!member.isArray())
        throw memberNotAList(key, status);
    return member;
}

} // namespace veskora::answers
