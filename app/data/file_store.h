#pragma once

#include <list>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_folder.h"
#include "app/data/data_set.h"
#include "app/data/doc_parse.h"
#include "app/data/doc_ref.h"
#include "app/data/file_io.h"
#include "app/data/json.h"
#include "app/data/local_time.h"

namespace tessaro {

class PiecedText;

// A document found by a load whose content did not all reach memory. Its file stays as it is until the
// document is next written, which sets it aside first.
struct DamagedDoc {
    enum class How {
        unreadable,  // nothing of it could be read (damaged, not JSON, of the wrong shape, too large)
        partlyRead,  // records that share an id: only the last of each is in memory
        notInPlace,  // written by a commit whose rename of it keeps failing: read from its temporary file
    };
    std::string name;
    How how = How::unreadable;
    bool operator==(const DamagedDoc&) const = default;
};

// A restore whose folder is in place of the data folder, but whose data could not be read back. The restore
// is done; what was in memory belongs to the folder that went aside and must not be written over the new one.
class RestoredDataUnread : public std::runtime_error {
  public:
    explicit RestoredDataUnread(const std::string& cause) : std::runtime_error(cause) {}
};

// Keeps the data set on disk: one document per collection, rewritten whole, and one document per period for
// the records that grow without end (sales by day, stock moves by month, account entries and attendance by
// year). Start-up reads the collections and the recent periods; older periods are read when asked for, each
// at most once.
//
// Nothing on disk is ever replaced by less than it held: a document is overwritten only when this store read
// it whole (or found it missing) or wrote it itself. Any other file in its place (unreadable, over the size
// limit, not UTF-8, not JSON, of the wrong shape, holding records that share an id, never read, or any
// document after a failed start-up load) is renamed aside before the first overwrite, and the period saves
// read their period first.
class FileStore {
  public:
    // `clock` stamps the names of set-aside files and folders and the export time of backups.
    FileStore(DataFolder folder, Clock clock);

    DataFolder& folder() { return folder_; }
    // The days that have a sales document, ascending: the content of days.json.
    const std::vector<std::string>& days() const { return days_; }
    const std::set<std::string>& loadedSalesDays() const { return loadedSalesDays_; }
    const std::set<std::string>& loadedMoveMonths() const { return loadedMoveMonths_; }
    const std::set<std::string>& loadedEntryYears() const { return loadedEntryYears_; }
    const std::set<int>& loadedAttendanceYears() const { return loadedAttendanceYears_; }
    // The documents on disk whose content is not (all) in memory; each is set aside before it is overwritten.
    const std::set<std::string>& unreadDocs() const { return unreadDocs_; }
    // The documents that the loads since the last loadAll found damaged, in the order found.
    const std::vector<DamagedDoc>& damagedDocs() const { return damaged_; }

    // ---- Documents
    // The document's JSON value; nothing when it is missing, empty, unreadable or not JSON.
    std::optional<Json> readDoc(std::string_view name);
    // Writes the document as compact JSON. Throws DocumentTooLarge, InvalidDocName, JsonError (a real that is
    // not finite) or std::system_error; the document on disk then keeps its previous content.
    void writeDoc(std::string_view name, const Json& value);

    // ---- Saves
    // Writes every listed document from the data set as one commit: whatever the moment of a crash, the next
    // start finds all of them written or none. Each is written to its temporary file and flushed; then a
    // commit record naming them is written and flushed with the folder (the commit point); then the
    // temporary files are renamed over the documents and the record is removed. A failure before the commit
    // point goes to the caller with no document changed and no temporary file left; a failed rename goes to
    // the caller with the record left, and the next save or start finishes the renames. A list document's
    // text is written in pieces on other threads while its first pieces already go to the disk; a record that
    // cannot be written (JsonError) or a document past the size limit (DocumentTooLarge) fails the save as a
    // failing disk would, before the commit point.
    // A period document (sales of a day, moves of a month, entries and attendance of a year) is loaded first,
    // so that records on disk but not in memory are written back; a new day of sales also writes days.json.
    void save(DataSet& data, const DocRefs& docs);
    void save(DataSet& data, const DocRef& doc);

    // ---- Loads
    // A fresh data set of every collection and the recent periods: 93 days of sales up to `now`, the moves of
    // this and the previous month, the entries of those months' years and the attendance of this and last
    // year. Throws JsonError when a document holds what must fail the load; every document in the folder is
    // then treated as unread and the loaded-period sets are emptied.
    // First finishes a commit that a crash interrupted after its commit point and removes the temporary
    // files of writes that never reached it.
    DataSet loadAll(const LocalTime& now);
    // Each merges its period's document into `data` once; a period, once marked, is not read again.
    void loadSalesDay(DataSet& data, const std::string& day);
    void loadMovesMonth(DataSet& data, const std::string& month);
    void loadEntriesYear(DataSet& data, const std::string& year);
    void loadAttendanceYear(DataSet& data, int year);
    // The sales of every listed day from isoDate(from) to isoDate(to).
    void loadSalesRange(DataSet& data, const LocalTime& from, const LocalTime& to);

    // ---- Backup
    // Every document in the folder that a backup may hold. Throws UserError naming a document that exists but
    // cannot be read.
    std::string exportBackup();
    // The same text handed to `sink` a document at a time, so that a backup written to a file is never held
    // whole: the sink gets exactly the bytes exportBackup returns. A throw from the sink ends the export.
    void exportBackup(const ByteSink& sink);
    // Checks the whole backup (names, sizes, and a load of every document) before the data folder is touched,
    // builds the restored folder beside the data folder with every document of the data folder that the
    // backup does not hold, puts it in place of the data folder (which is kept, renamed aside) and returns
    // the data loaded from it as at start-up, with the loaded-period sets emptied first. Throws UserError
    // when the text is not an acceptable backup, std::system_error when the new folder cannot be written or
    // moved into place; the data folder is then untouched. A reload that fails once the new folder is in
    // place throws RestoredDataUnread, with every document of the folder treated as unread.
    DataSet restoreBackup(std::string_view text);

    static constexpr std::size_t kMaxSavedShifts = 200;
    // The commit record's file in the data folder; not a document (its name has no ".json").
    static constexpr char kCommitRecordName[] = "pending-commit";

  private:
    // Reads a document for a load: nothing when missing or empty; a document that is there but gives no
    // value of the expected shape is remembered as unread.
    std::optional<Json> readForLoad(const std::string& name);
    // The records of a list document for a load, read straight from its text; otherwise as readForLoad. A
    // document whose records fail the load stays unread.
    template <class Record>
    std::optional<std::list<Record>> readRecordsForLoad(const std::string& name);
    void markRead(const std::string& name) {
        unreadDocs_.erase(name);
        knownDocs_.insert(name);
    }
    void markDamaged(const std::string& name, DamagedDoc::How how);
    // Reads a collection document; `read` returns false when records of it did not reach memory.
    template <class Read>
    void loadCollection(const std::string& name, Read read);
    // Reads a map collection's records by id; a document whose records share an id is partly read.
    template <class Record>
    void loadMapCollection(const std::string& name, OrderedMap<Record>& map);
    // A document to write: its text whole, or in pieces still being written.
    struct PlannedDoc {
        std::string name;
        std::string text;
        std::unique_ptr<PiecedText> pieces;
    };
    // The document as planned from the data set: a list of records in pieces, another document whole.
    static PlannedDoc planned(const DataSet& data, const DocRef& doc, std::string name);
    // A period's document is loaded before it is written.
    void loadForSave(DataSet& data, const DocRef& doc);
    // Writes the documents together (see save), each unread one set aside first.
    void commit(const std::vector<PlannedDoc>& docs);
    // Sets aside whatever lies in the document's place unless this store read it whole or wrote it.
    void keepUnknownFile(const std::string& name);
    std::filesystem::path commitRecordFile() const;
    // Finishes the renames of a commit record left in the folder and removes it; false when there was none.
    // Throws when a rename fails, with the record left for the next try.
    bool finishCommit();
    // The same at start-up, where a rename that keeps failing must not fail the load: the documents it
    // could not put in place are read from their temporary files, the record stays for the next try, and
    // the names of those temporary files are returned, to be kept.
    std::set<std::filesystem::path> finishCommitAtStart();
    void recoverInterruptedCommit();
    // A period document is loaded before its save; when it fails to load it stays unread and is set aside by
    // the write that follows, so the save still goes ahead.
    template <class Load>
    void loadBeforeSave(Load load);
    // Marks the period loaded and reads the records of its document; nothing when it was marked already or
    // the document is absent.
    template <class Record, class Key>
    std::optional<std::list<Record>> readPeriod(std::set<Key>& loaded, const Key& key,
                                                const std::string& name);
    void loadCollections(DataSet& data, const LocalTime& now);
    void loadDays();
    // After a failed start-up load nothing on disk is in memory.
    void distrustEverything();
    std::vector<std::string> salesDaysInFolder() const;
    void forgetLoadedPeriods();

    DataFolder folder_;
    Clock clock_;
    std::vector<std::string> days_;
    std::set<std::string> loadedSalesDays_;
    std::set<std::string> loadedMoveMonths_;
    std::set<std::string> loadedEntryYears_;
    std::set<int> loadedAttendanceYears_;
    std::set<std::string> unreadDocs_;
    // The documents this store read whole, found missing or wrote: the only ones it overwrites as they are.
    std::set<std::string> knownDocs_;
    std::vector<DamagedDoc> damaged_;
    // The start-up load keeps one parser and one read buffer for all its documents; other loads make their
    // own, whose buffers (a few times the text read) go with them.
    struct LoadScratch;
    std::shared_ptr<LoadScratch> loadScratch_;
};

}  // namespace tessaro
