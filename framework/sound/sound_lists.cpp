// Loading the sound lists with their names. Missing files leave the lists
// and tables empty, without a message.
#include "framework/sound/sound_lists.h"

#include <algorithm>
#include <cstdio>

#include "framework/file/file_accessor.h"
#include "framework/load_log.h"
#include "framework/name_table.h"
#include "framework/sound/bgm_list.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

// -1 when the file cannot be read.
int CountLines(const std::string& fileName)
{
    CFileAccessor accessor;
    if (accessor.Read(fileName) != ReadResult::Loaded) return -1;
    int lines = 0;
    std::string line;
    while (accessor.ReadLine(line) == LineResult::Line) ++lines;
    return lines;
}

// List entries are numbered over the accepted lines and names over all
// lines, so an empty or comment line in the list shifts every later name.
// Data may rely on that, but the shipped data never has the two disagree:
// say so when they do. A name file that cannot be read is named only in the
// verbose log.
void LogCountMismatch(const CListLoader& list, const std::string& listFile, const std::string& nameFile)
{
    const int entries = static_cast<int>(list.GetEntries().size());
    const int lines = CountLines(nameFile);
    if (lines < 0 && !IsVerboseLoadLog()) return;
    const int names = std::max(lines, 0);
    if (entries == names) return;
    std::fprintf(stderr, "qln: %s has %d entries but %s has %d names\n", ToUtf8(listFile).c_str(), entries,
                 ToUtf8(nameFile).c_str(), names);
}

} // namespace

void LoadBgmLists(CBgmList& list, const std::string& listFile, const std::string& nameFile)
{
    list.SetListFile(listFile, false);
    list.GetNames().LoadIdFile(nameFile);
    BgmNames.LoadIdFile(nameFile);
    LogCountMismatch(list, listFile, nameFile);
}

void LoadSeLists(CSoundEffectListLoader& list, const std::string& listFile, const std::string& nameFile)
{
    list.SetListFile(listFile, false);
    SeNames.LoadIdFile(nameFile);
    LogCountMismatch(list, listFile, nameFile);
}

} // namespace QLN
