// iCalendar text from the server, through what a pull and a push do with it: read, merged
// three ways with this side's task, written over the server's text and read back.
#include "FuzzSupport.h"

#include "mirror/RecordMerge.h"
#include "mirror/VTodoCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::home();
    static const VTodoCodec codec(QStringLiteral("Europe/Berlin"));
    const QString ics = fuzz::text(data, size);
    QString problem;
    const auto remote = codec.decode(ics, &problem);
    if (!remote)
        return 0;
    // A pull: the last value seen as the base, this side's change on top.
    TaskRecord local = *remote;
    local.name = QStringLiteral("changed here");
    local.isDone = !remote->isDone;
    const QJsonObject base = remote->toJson();
    const TaskRecord merged = TaskRecord::fromJson(RecordMerge::merge(base, local.toJson(), remote->toJson()));
    // A push: written over the server's text, and as a new resource.
    const QString sent = codec.encode(merged, ics);
    codec.decode(sent);
    codec.encode(merged);
    // The server's copy changed in between: merged again over what it now says.
    if (const auto again = codec.decode(sent))
        codec.encode(TaskRecord::fromJson(RecordMerge::merge(base, merged.toJson(), again->toJson())), sent);
    return 0;
}
