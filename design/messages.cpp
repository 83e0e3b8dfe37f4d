/*
 * Writes each message as one "title: text" line to standard error and returns the default answer,
 * so nothing waits for a reply.
 */
#include "design/messages.h"

#include <cstdio>

namespace plx {

MsgAnswer StderrMessages::show(MsgIcon, const QString& title, const QString& text,
                               MsgButtons buttons) {
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
    return DefaultAnswer(buttons);
}

}  // namespace plx
