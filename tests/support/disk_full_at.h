#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, the files this process writes cannot grow past `bytes`,
// as on a disk that fills up: a write past it fails. Nothing may be written
// to a file meanwhile, the test's log included.
class DiskFullAt
{
public:
    explicit DiskFullAt(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_room);
        rlimit full = m_room;
        full.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFullAt()
    {
        setrlimit(RLIMIT_FSIZE, &m_room);
        std::signal(SIGXFSZ, m_handler);
    }
    DiskFullAt(const DiskFullAt &) = delete;
    DiskFullAt &operator=(const DiskFullAt &) = delete;

private:
    rlimit m_room{};
    void (*m_handler)(int);
};
