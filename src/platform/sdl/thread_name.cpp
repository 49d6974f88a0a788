// Thread names through pthread_setname_np where there is one.
#include "platform/sdl/thread_name.h"

#ifdef __linux__
#include <pthread.h>
#endif

namespace sdlmachine {

void nameThisThread(const char* name)
{
#ifdef __linux__
    pthread_setname_np(pthread_self(), name);
#else
    (void)name;
#endif
}

}  // namespace sdlmachine
