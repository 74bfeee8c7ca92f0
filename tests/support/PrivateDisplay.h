#pragma once
// An X server of the test's own (Xvfb, on the first free display number), so that what a window test
// sees and counts comes from its own window alone: no other test's windows cover it, take its focus or
// its clipboard. The server ends with the object, or with the test process however that ends.
#include <sys/types.h>

#include <string>

namespace testsupport {

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // One display for the whole test process, started at the first call and kept to its end: SDL
    // connects once per process and keeps that connection.
    static PrivateDisplay& ofThisProcess();

    // ":N"; empty when the server did not start (then failure() says why).
    const std::string& name() const { return m_name; }
    const std::string& failure() const { return m_failure; }
    // Ends the server, as a desktop session that ends or a remote display that drops.
    bool end();

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_failure;
};

} // namespace testsupport
