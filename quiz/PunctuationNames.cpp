/*
 * Looks up a caption's characters one by one in a fixed table of names and joins the names found.
 * The two spoken forms both rest on that lookup and take an empty result to mean that the caption
 * is to be used as it stands.
 */
#include "quiz/PunctuationNames.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace quiz {

QString punctuationInWords(const QString &caption)
{
    static const std::pair<QChar, QString> names[] = {
        {u'.', u"точка"_s},     {u',', u"запятая"_s},       {u';', u"точка с запятой"_s},
        {u':', u"двоеточие"_s}, {u'_', u"подчёркивание"_s}, {u'/', u"косая черта"_s},
        {u'=', u"равно"_s},     {u'*', u"звёздочка"_s},     {u'-', u"минус"_s},
        {u'+', u"плюс"_s},
    };
    QStringList words;
    for (const QChar mark : caption) {
        const auto *name = std::find_if(std::begin(names), std::end(names),
                                        [mark](const auto &entry) { return entry.first == mark; });
        // One character without a name drops the words already gathered: "1,2,3" fails at "1" and
        // is spoken unchanged, never in part.
        if (name == std::end(names))
            return {};
        words << name->second;
    }
    return words.join(u' ');
}

QString spokenCaption(const QString &caption)
{
    const QString words = punctuationInWords(caption);
    return words.isEmpty() ? caption : words;
}

QString spokenName(const QString &caption)
{
    const QString words = punctuationInWords(caption);
    return words.isEmpty() ? caption : caption + u' ' + words;
}

} // namespace quiz
