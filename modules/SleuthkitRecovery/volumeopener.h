#ifndef VOLUMEOPENER_H
#define VOLUMEOPENER_H

#include <QString>

#include <functional>
#include <memory>

// How the scanner gets at a drive: one descriptor of the volume, opened for
// reading only. The platform may ask the desktop for it where the user may
// not open the device node; tests put a fake in.
class VolumeOpener
{
public:
    // The descriptor of an opened volume, closed with the object.
    class Descriptor
    {
    public:
        Descriptor() = default;
        explicit Descriptor(int fd) : handle(fd) {}
        ~Descriptor();
        Descriptor(Descriptor &&other) noexcept : handle(other.release()) {}
        Descriptor &operator=(Descriptor &&other) noexcept;
        Descriptor(const Descriptor &) = delete;
        Descriptor &operator=(const Descriptor &) = delete;

        bool isValid() const { return handle >= 0; }
        int fd() const { return handle; }
        int release();

    private:
        int handle = -1;
    };

    struct Result
    {
        Descriptor descriptor;
        QString error; // why there is no descriptor: one line for the user
    };

    // The words of the errors: every failed open starts with openFailedText;
    // one that asked udisks2 ends with what came of it. The screens tell the
    // user what happened by them: refused by the system's policy (or a wrong
    // password), the prompt dismissed, no prompt possible (no authentication
    // agent), no udisks2, the drive busy.
    static const char openFailedText[];
    static const char refusedText[];
    static const char dismissedText[];
    static const char noPromptText[];
    static const char noServiceText[];
    static const char busyText[];
    static const char wrongDeviceText[];
    static const char serviceFailedText[];

    virtual ~VolumeOpener();

    // Blocks until the volume is open or the request failed; may wait for
    // the user's answer to an authorisation prompt, as long as the desktop
    // lets it. Gives up at once when the scan on the calling thread is told
    // to stop (currentScanStopped()). Any thread.
    virtual Result open(const QString &devicePath) = 0;

    using Factory = std::function<std::unique_ptr<VolumeOpener>()>;

    // An opener for one scan: the platform's own unless a factory is set.
    static std::unique_ptr<VolumeOpener> create();
    // Replaces the process-wide factory; an empty one restores the platform's.
    static void setFactory(Factory factory);

private:
    static std::unique_ptr<VolumeOpener> createSystemOpener();
};

#endif // VOLUMEOPENER_H
