/*
 * Reads a byte source into a text target and writes text runs to a byte sink, through the Unicode
 * reader and writer. A read settles the encoding (given, or detected when the code is outside 0-4)
 * and the line-end mode from its first block, calls target.Begin once with them, appends each
 * converted block in turn, and ends with whatever the reader still holds. A write sets the
 * writer's encoding and mark, then feeds it the runs in blocks and returns the writer's close.
 */
#include "TextStreams.h"

#include <vector>

#include "EncodingCodes.h"
#include "EncodingDetect.h"
#include "UnicodeFileReader.h"
#include "UnicodeFileWriter.h"

namespace {

// The mark that code's reader skips, when the block starts with it.
size_t MarkToSkip(EncodingCode code, const char* block, size_t length) {
    // Text opened as UTF-8 without a mark skips nothing, so any leading mark bytes stay in its
    // text.
    if (code == kEncodingUtf8NoBom) return 0;
    EncodingCode found = kEncodingAnsi;
    const size_t mark = CUnicodeFileReader::DetectBom(block, length, &found);
    // A mark is skipped only when it matches the code; opening an FF FE file as UTF-16 BE skips
    // nothing.
    return found == code ? mark : 0;
}

}  // namespace

Status ReadText(IByteSource& source, EncodingCode openCode, ITextTarget& target, ReadSummary* summary) {
    std::vector<char> block(kFileBlockSize);
    Expected<size_t> read = source.Read(block.data(), block.size());
    if (!read) return read.AsStatus();
    size_t got = *read;

    EncodingCode code = openCode;
    // kEncodingDefault and kEncodingBinary are both detected as a code from 0 to 4; the mark
    // length is found again by MarkToSkip.
    if (code < kEncodingAnsi || code > kEncodingUtf8NoBom) DetectEncoding(block.data(), got, &code);

    CUnicodeFileReader reader;
    // The reader takes both UTF-8 codes alike; they differ only in whether a mark is skipped.
    const EncodingCode readerEncoding = code == kEncodingUtf8NoBom ? kEncodingUtf8 : code;
    const char* text = block.data();
    size_t textLength = got;
    // ANSI bytes go to the target unconverted.
    if (code != kEncodingAnsi) {
        textLength = reader.Convert(block.data(), got, readerEncoding, MarkToSkip(code, block.data(), got));
        text = reader.Output();
    }
    // The line-end mode comes from the first block's converted text alone.
    const EolCode eolMode = DetectEolMode(text, textLength);
    target.Begin(code, eolMode);

    // An empty file still gets Begin, but no Append.
    while (got > 0) {
        target.Append(text, textLength);
        read = source.Read(block.data(), block.size());
        if (!read) return read.AsStatus();
        got = *read;
        text = block.data();
        textLength = got;
        if (code != kEncodingAnsi && got > 0) {
            // Only the first block can hold a mark, so later blocks skip nothing.
            textLength = reader.Convert(block.data(), got, readerEncoding, 0);
            text = reader.Output();
        }
    }
    if (code != kEncodingAnsi) {
        // What the reader still holds when the source ends goes out last.
        const size_t rest = reader.Finish();
        if (rest > 0) target.Append(reader.Output(), rest);
    }
    if (summary) {
        summary->encoding = code;
        summary->eolMode = eolMode;
        summary->droppedOddByte = reader.DroppedOddByte();
    }
    return Status::Done();
}

// Only the UTF-16 codes are fed to the writer in blocks of kFileBlockSize.
bool WritesRunsAsTheyLie(EncodingCode code) { return code != kEncodingUtf16Be && code != kEncodingUtf16Le; }

Status WriteText(std::initializer_list<TextRun> runs, EncodingCode code, IByteSink& sink) {
    CUnicodeFileWriter writer;
    writer.SetEncoding(code == kEncodingUtf8NoBom ? kEncodingUtf8 : code);
    // Only UTF-8 NOBOM turns the mark off.
    writer.SetWriteBom(code != kEncodingUtf8NoBom);
    writer.Open(&sink);
    const bool asTheyLie = WritesRunsAsTheyLie(code);
    for (const TextRun& run : runs) {
        // Text that goes out as it stands is handed over whole: the sink
        // picks the size of its writes.
        const size_t block = asTheyLie ? run.length : kFileBlockSize;
        for (size_t position = 0; position < run.length; position += block) {
            // The last block takes what is left: a 250000-byte run in UTF-16 goes as 102400,
            // 102400 and 45200 bytes.
            const size_t n = run.length - position < block ? run.length - position : block;
            if (Status written = writer.Write(run.text + position, n); !written) return written;
        }
    }
    // Even with no runs the writer is opened and closed, and the close's status is the result.
    return writer.Close();
}
