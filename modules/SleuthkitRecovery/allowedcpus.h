#ifndef ALLOWEDCPUS_H
#define ALLOWEDCPUS_H

// The CPUs the process may run on: its affinity mask where the platform has
// one (a container or taskset gives fewer than the machine has), else the
// machine's count. At least 1.
class AllowedCpus
{
public:
    static int count();
};

#endif // ALLOWEDCPUS_H
