#pragma once

#include <streambuf>
#include <string>

namespace vnk::tool {

// Standard output for a tool whose output is its result: a conversion script or git's textconv
// must not be told that all went well when the text was lost. Everything written to std::cout
// goes out with write(2), and the first failure (a full disk, a closed descriptor, a file-size
// limit) is kept with its errno, the final flush included.
class CheckedOutput : public std::streambuf {
  public:
    // Takes std::cout over until destroyed.
    CheckedOutput();
    ~CheckedOutput() override;
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // Flushes what is left; returns why the output could not be written, or an empty string.
    std::string Finish();

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

  private:
    bool WriteOut(const char* data, std::size_t size);

    char buffer_[1 << 16];
    int error_ = 0;
    std::streambuf* previous_;
};

// A descriptor 1 or 2 that the caller closed is given a read-only /dev/null, so that a file the
// tool opens later cannot take its place and receive the output, and writing to it fails.
void HoldClosedStandardDescriptors();

}  // namespace vnk::tool
