#pragma once

// What the two programs must show, read from tests/expected/texts.json: the one copy of the
// designed texts and of the quiz's right answers that every test checks against. It is written
// out by hand, independently of the programs' own tables, so that a text changed in a program
// fails the tests. The build passes the file's path as EXPECTED_TEXTS_FILE.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdlib>

#ifndef EXPECTED_TEXTS_FILE
#error "EXPECTED_TEXTS_FILE names tests/expected/texts.json (tests/CMakeLists.txt sets it)"
#endif

namespace expected {

using namespace Qt::Literals::StringLiterals;

// One question of the quiz as the user meets it, and its right answer. Question 13 has none.
struct Question {
    int number = 0;
    QStringList lines;       // the text box, line by line
    QStringList options;     // the captions of the options, when it offers options
    QStringList optionNames; // the options as a screen reader names them
    int lists = 0;           // how many drop-down lists it shows
    QStringList listItems;   // the letters every shown list offers
    QString typed;           // the right answer to type, when it takes a typed answer
    int option = 0;          // the right option, 1 to 4, when it offers options
    QString first, second;   // the right letters of the first two lists, when it earns a point

    bool earnsAPoint() const { return !typed.isEmpty() || option != 0 || !first.isEmpty(); }
};

[[noreturn]] inline void missing(const QString &what)
{
    qFatal("%s: %s", EXPECTED_TEXTS_FILE, qPrintable(what));
    std::abort();
}

inline const QJsonObject &document()
{
    static const QJsonObject root = [] {
        QFile file(QStringLiteral(EXPECTED_TEXTS_FILE));
        if (!file.open(QIODevice::ReadOnly))
            missing(file.errorString());
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(file.readAll(), &error);
        if (!parsed.isObject())
            missing(error.errorString());
        return parsed.object();
    }();
    return root;
}

// The value under this path of names, such as {"geometry", "messages", "length"}; a path the file
// does not hold stops the test.
inline QJsonValue value(std::initializer_list<const char *> path)
{
    QJsonValue found = document();
    QString walked;
    for (const char *name : path) {
        walked += u'/' + QString::fromUtf8(name);
        found = found.toObject().value(QString::fromUtf8(name));
        if (found.isUndefined())
            missing(u"nothing at "_s + walked);
    }
    return found;
}

inline QString text(std::initializer_list<const char *> path) { return value(path).toString(); }

inline QStringList strings(const QJsonValue &list)
{
    QStringList texts;
    for (const QJsonValue &item : list.toArray())
        texts << item.toString();
    return texts;
}

// A text as a box or label shows it: each carriage return (with or without a line feed after it)
// a line break.
inline QString asShown(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The quiz.

inline const QList<Question> &questions()
{
    static const QList<Question> all = [] {
        QList<Question> list;
        for (const QJsonValue &item : value({"quiz", "questions"}).toArray()) {
            const QJsonObject record = item.toObject();
            const QJsonObject answer = record.value(QLatin1String("answer")).toObject();
            Question question;
            question.number = int(list.size()) + 1;
            question.lines = strings(record.value(QLatin1String("lines")));
            question.options = strings(record.value(QLatin1String("options")));
            question.optionNames = record.contains(QLatin1String("options named"))
                                       ? strings(record.value(QLatin1String("options named")))
                                       : question.options;
            question.lists = record.value(QLatin1String("lists shown")).toInt();
            question.listItems = strings(record.value(QLatin1String("list items")));
            question.typed = answer.value(QLatin1String("typed")).toString();
            question.option = answer.value(QLatin1String("option")).toInt();
            const QStringList letters = strings(answer.value(QLatin1String("lists")));
            question.first = letters.value(0);
            question.second = letters.value(1);
            list << question;
        }
        if (list.size() != 15)
            missing(QString::number(list.size()) + u" questions"_s);
        return list;
    }();
    return all;
}

// Question 1 to 15.
inline const Question &question(int number) { return questions().at(number - 1); }

// An answer of question 1 to 15's own kind: the right one, or one that differs from it (the typed
// answer in capitals, the next option, the right letters of the lists swapped). Question 13, which
// has no right answer, gets the last and the third letters its lists offer either way.
struct Answer {
    QString typed;
    int option = 0;
    QString first, second; // the letters of the first two lists
};
inline Answer answer(int number, bool right)
{
    const Question &expected = question(number);
    Answer given;
    if (!expected.typed.isEmpty()) {
        given.typed = right ? expected.typed : expected.typed.toUpper();
    } else if (expected.option != 0) {
        given.option = right ? expected.option : expected.option % int(expected.options.size()) + 1;
    } else if (expected.earnsAPoint()) {
        given.first = right ? expected.first : expected.second;
        given.second = right ? expected.second : expected.first;
    } else {
        given.first = expected.listItems.back();
        given.second = expected.listItems.at(2);
    }
    return given;
}

// The heading over question 1 to 15.
inline QString heading(int number)
{
    return number == 1 ? text({"quiz", "first heading"}) : text({"quiz", "heading"}).arg(number);
}

// The sentence of grade 2 to 5, and the grade a score from 0 to 15 earns.
inline QString gradeSentence(int grade)
{
    for (const QJsonValue &record : value({"quiz", "grades"}).toArray()) {
        if (record[u"grade"_s].toInt() == grade)
            return record[u"sentence"_s].toString();
    }
    missing(u"no grade "_s + QString::number(grade));
}
inline int gradeFor(int score)
{
    for (const QJsonValue &record : value({"quiz", "grades"}).toArray()) {
        if (record[u"lowest score"_s].toInt() <= score && score <= record[u"highest score"_s].toInt())
            return record[u"grade"_s].toInt();
    }
    missing(u"no grade for the score "_s + QString::number(score));
}
inline QString sentenceFor(int score) { return gradeSentence(gradeFor(score)); }

// What a screen reader is told when option 1 to 4 of question 1 to 15 is chosen: the option in
// words where its name says it in words (after its caption), else its caption.
inline QString choiceAnnounced(int number, int option)
{
    const QString caption = question(number).options.at(option - 1);
    const QString words = question(number).optionNames.at(option - 1).mid(caption.size()).trimmed();
    return text({"quiz", "choice announced"}).arg(words.isEmpty() ? caption : words);
}

// What "итог" shows for this score and sentence, carriage return included.
inline QString result(int score, const QString &sentence) { return text({"quiz", "result"}).arg(score).arg(sentence); }

// Geomka.

// The captions of a command's input dialogs in the order it asks: "centroid", "segment",
// "triangle"; or "polygon": the vertex count, then X and Y of vertex 1, 2... up to `vertices`.
inline QStringList dialogCaptions(const char *command, int vertices = 0)
{
    const QJsonObject prompts = value({"geometry", "prompts"}).toObject();
    const auto caption = [&prompts](const QString &name) {
        if (!prompts.contains(name))
            missing(u"no prompt "_s + name);
        return prompts.value(name).toString();
    };
    QStringList captions;
    for (const QString &name : strings(value({"geometry", "dialogs", command})))
        captions << caption(name);
    for (int vertex = 1; vertex <= vertices; ++vertex) {
        for (const QString &name : strings(value({"geometry", "dialogs", "each vertex"})))
            captions << caption(name).arg(vertex);
    }
    return captions;
}

// A result message of Geomka ("centroid", "length"...) as a format, %1 and %2 for its values.
inline QString message(const char *name) { return text({"geometry", "messages", name}); }

// The text of an error box ("not an integer", "division by zero"...).
inline QString error(const char *name) { return text({"errors", name}); }

} // namespace expected
