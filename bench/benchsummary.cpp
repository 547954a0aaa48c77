// One line per benchmark program from the JSON files the programs wrote: each benchmark's
// figure, or its counters (ours against the reference, and the ratio) when it has any.
// Usage: benchsummary RESULT.json...
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace {

// The fields every run has; any other number in a run is a counter the benchmark set.
const QSet<QString> &standardFields()
{
    static const QSet<QString> fields{
        QStringLiteral("family_index"),   QStringLiteral("per_family_instance_index"),
        QStringLiteral("repetitions"),    QStringLiteral("repetition_index"),
        QStringLiteral("threads"),        QStringLiteral("iterations"),
        QStringLiteral("real_time"),      QStringLiteral("cpu_time"),
        QStringLiteral("error_occurred"),
    };
    return fields;
}

QString number(double value)
{
    if (value >= 1000 || value <= -1000)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', 3);
}

// Where a counter goes in the line: ours, then the reference's, then the ratios.
int place(const QString &counter)
{
    if (counter.contains(QStringLiteral("ratio")))
        return 2;
    if (counter.startsWith(QStringLiteral("bare_")) || counter.startsWith(QStringLiteral("raw_")))
        return 1;
    return 0;
}

QString figure(const QJsonObject &run)
{
    // The name without the run settings Google Benchmark appends (iterations:5, manual_time...).
    QStringList parts = run.value(QStringLiteral("run_name")).toString().split(QLatin1Char('/'));
    parts.removeIf([](const QString &part) { return part.contains(QLatin1Char(':')) || part.endsWith(QStringLiteral("_time")); });
    QString name = parts.join(QLatin1Char('/'));
    if (name.startsWith(QStringLiteral("BM_")))
        name.remove(0, 3);
    if (run.value(QStringLiteral("error_occurred")).toBool())
        return name + QStringLiteral(" failed (") + run.value(QStringLiteral("error_message")).toString() + QLatin1Char(')');

    QStringList groups[3];
    for (auto it = run.begin(); it != run.end(); ++it)
        if (it.value().isDouble() && !standardFields().contains(it.key()))
            groups[place(it.key())] << it.key() + QLatin1Char(' ') + number(it.value().toDouble());
    QString text = name;
    // With a ratio the counters carry the figures; otherwise the time is the figure.
    if (groups[2].isEmpty())
        text += QLatin1Char(' ') + number(run.value(QStringLiteral("real_time")).toDouble()) + QLatin1Char(' ') +
                run.value(QStringLiteral("time_unit")).toString();
    QString counters = groups[0].join(QStringLiteral(", "));
    if (!groups[1].isEmpty())
        counters += (counters.isEmpty() ? QString() : QStringLiteral(" vs ")) + groups[1].join(QStringLiteral(", "));
    if (!groups[2].isEmpty())
        counters += (counters.isEmpty() ? QString() : QStringLiteral(", ")) + groups[2].join(QStringLiteral(", "));
    if (counters.isEmpty())
        return text;
    return groups[2].isEmpty() ? text + QStringLiteral(" (") + counters + QLatin1Char(')') : text + QLatin1Char(' ') + counters;
}

// The benchmark's runs as one text: the mean where repetitions were aggregated, else each run.
QString summary(const QJsonArray &runs)
{
    QSet<QString> averaged;
    for (const auto &value : runs) {
        const QJsonObject run = value.toObject();
        if (run.value(QStringLiteral("aggregate_name")).toString() == QStringLiteral("mean"))
            averaged.insert(run.value(QStringLiteral("run_name")).toString());
    }
    QStringList figures;
    for (const auto &value : runs) {
        const QJsonObject run = value.toObject();
        const bool aggregate = run.value(QStringLiteral("run_type")).toString() == QStringLiteral("aggregate");
        const bool wanted = averaged.contains(run.value(QStringLiteral("run_name")).toString())
                                ? aggregate && run.value(QStringLiteral("aggregate_name")).toString() == QStringLiteral("mean")
                                : !aggregate;
        if (wanted)
            figures << figure(run);
    }
    return figures.join(QStringLiteral("; "));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    int status = 0;
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        err << "usage: benchsummary RESULT.json...\n";
        return 2;
    }
    for (const QString &path : files) {
        const QString program = QFileInfo(path).completeBaseName();
        QFile file(path);
        QJsonParseError error{};
        const QJsonDocument document =
            file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
        const QJsonArray runs = document.object().value(QStringLiteral("benchmarks")).toArray();
        if (runs.isEmpty()) {
            out << program << ": no results\n";
            status = 1;
            continue;
        }
        out << program << ": " << summary(runs) << '\n';
    }
    return status;
}
