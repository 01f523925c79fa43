/*
 * Builds a made-up school in memory and saves it as a data folder that looks as it would at a
 * given end time. The steps of one generator fill a shared data set in turn, and the ids made by
 * the first steps are what the later ones draw on, so their order matters. Sales, stock moves and
 * attendance are saved period by period and dropped from memory before the next period. The end
 * time is kept in a text file beside the data, so that a reader, or a copy of the folder, can
 * recover the moment the data was made for.
 */
#include "bench/large_school.h"

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/data/file_store.h"

namespace tessaro::bench {

namespace {

// Beside the data folder, not in it: the program never reads it.
constexpr const char* kEndFileName = "large-school-end.txt";

constexpr int kStudents = 2000;
constexpr int kClasses = 60;
constexpr int kStaff = 80;
constexpr int kItems = 3000;
constexpr int kSalesDays = 93;
constexpr int kSalesPerDay = 800;
constexpr int kLinesPerSale = 3;

const char* const kFirstNames[] = {"Amina",  "Brian",  "Chloe",  "Daniel", "Esther", "Farid",
                                   "Grace",  "Hassan", "Irene",  "James",  "Kamala", "Liam",
                                   "Maryam", "Noah",   "Olivia", "Peter"};
const char* const kLastNames[] = {"Okafor", "Mensah", "Fernandes", "Nakamura", "Haddad", "Kowalski",
                                  "Otieno", "Rahman", "Silva",     "Thompson", "Usman",  "Villanueva"};
const char* const kSubjects[] = {"English", "Mathematics", "Science", "Social Studies", "Art", "Computing"};

// Every step works on the same data_ and the same random generator. The id lists hold ids in order
// of creation, and positions in them carry meaning: student i belongs to class i % kClasses.
class Generator {
  public:
    // The store's clock returns the end time instead of the real one. The lambda holds its own
    // copy because it outlives the constructor's argument.
    Generator(const std::filesystem::path& parent, const LocalTime& end)
        : end_(end), store_(DataFolder(parent), [end] { return end; }) {}

    // The school and the items come first because the other steps use their ids. Fees come last:
    // they set the balances and save the students a second time.
    void run() {
        makeSchool();
        makeItems();
        makeExams();
        makeShifts();
        saveCollections();
        makeSales();
        makeAttendance();
        makeFees();
    }

  private:
    std::string personName() {
        return std::string(kFirstNames[pick(std::size(kFirstNames))]) + " " +
               kLastNames[pick(std::size(kLastNames))];
    }
    // The distribution includes both its bounds, hence count - 1. The count must be at least 1,
    // since 0 would wrap round to the largest index.
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
    }
    // Both bounds can be drawn: amount(1, 3) gives 1, 2 or 3.
    std::int64_t amount(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(rng_);
    }
    // Fills up with zeros on the left and never cuts: padded(7, 4) is "0007", padded(123, 2) stays
    // "123".
    static std::string padded(int n, int width) {
        std::string s = std::to_string(n);
        return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
    }

    void makeSchool() {
        data_.settings.storeName = "Riverside International School";
        data_.settings.address = "14 Harbour Road, Eastside";
        data_.settings.setupDone = true;
        for (int i = 0; i < kStaff; ++i) {
            StaffMember member(personName(), i);
            member.phone = "+1 555 01" + padded(i, 4);
            member.title = kSubjects[i % std::size(kSubjects)];
            staffIds_.push_back(member.id);
            data_.staff.put(member.id, member);
        }
        for (int i = 0; i < kClasses; ++i) {
            // Five sections to a grade: class 7 becomes Grade 2, section B, with a fee of 255000,
            // and the 60 classes fill grades 1 to 12.
            ClassGroup group("Grade " + std::to_string(i / 5 + 1), i);
            group.section = std::string(1, static_cast<char>('A' + i % 5));
            // Each class gets a teacher of its own, which needs kStaff to be no smaller than
            // kClasses.
            group.teacherId = staffIds_[static_cast<std::size_t>(i)];
            group.monthlyFee = 250000 + 5000 * (i / 5);
            group.subjects.assign(std::begin(kSubjects), std::end(kSubjects));
            classIds_.push_back(group.id);
            data_.classes.put(group.id, group);
        }
        for (int i = 0; i < kStudents; ++i) {
            Student student(personName());
            student.phone = "+1 555 02" + padded(i, 4);
            student.email = "family" + std::to_string(i) + "@example.org";
            student.number = "S-" + padded(i + 1, 6);
            // Taking i modulo 9 keeps the month and the last digit of the day to one digit each,
            // so the date keeps its width: student 4 gets 2012-05-14.
            student.dob = "2012-0" + std::to_string(i % 9 + 1) + "-1" + std::to_string(i % 9);
            student.gender = i % 2 ? "female" : "male";
            student.address = std::to_string(i + 1) + " Hillside Avenue, Northgate";
            // Students are dealt out to the classes in turn, and the roll number counts the
            // rounds: student 125 sits in class 5 with roll 3. Exams and attendance rely on this
            // same dealing.
            student.classId = classIds_[static_cast<std::size_t>(i % kClasses)];
            student.roll = std::to_string(i / kClasses + 1);
            student.guardian = personName();
            student.admitted = "2023-01-09";
            studentIds_.push_back(student.id);
            data_.students.put(student.id, student);
        }
        // Matches the last number given out, S-002000. It reaches the disk with the sale counter
        // at the end of makeSales.
        data_.counters.put("student", kStudents);
        for (int i = 0; i < 50; ++i) {
            Supplier supplier("Supplier " + std::to_string(i + 1) + " Trading");
            supplier.phone = "+1 555 03" + padded(i, 4);
            data_.suppliers.put(supplier.id, supplier);
        }
    }

    void makeItems() {
        // Even items are untracked services without stock; odd ones are goods, with remainder 1 by
        // four going to Books and remainder 3 to Uniforms.
        for (int i = 0; i < kItems; ++i) {
            const bool fee = i % 2 == 0;
            Product item(fee ? "Activity fee " + std::to_string(i)
                             : "Exercise book A4 120 pages no. " + std::to_string(i),
                         amount(500, 250000));
            item.sku = "SKU-" + padded(i, 5);
            // 7919 shares no factor with 1000000, so the barcodes differ for all the items while
            // not running in sequence: item 200 gives 1583800, cut to 583800, and so 600000583800.
            item.barcode = "600" + padded(i * 7919 % 1000000, 9);
            item.category = fee ? "Fees" : i % 4 == 1 ? "Books" : "Uniforms";
            item.cost = item.price * 6 / 10;
            item.trackStock = !fee;
            item.isService = fee;
            item.stock = fee ? 0 : 400;
            items_.push_back(item.id);
            data_.products.put(item.id, item);
        }
    }

    void makeExams() {
        for (int c = 0; c < kClasses; ++c) {
            const std::string& classId = classIds_[static_cast<std::size_t>(c)];
            for (int term = 1; term <= 3; ++term) {
                std::vector<ExamSubject> subjects;
                for (const char* subject : kSubjects) subjects.emplace_back(subject, 100);
                // The last school year whose three terms have all been examined by the end.
                const int year = end_.month >= 10 ? end_.year : end_.year - 1;
                // The terms fall on 20 March, 20 June and 20 September, so all three are past once
                // the end's month is October or later.
                Exam exam("Term " + std::to_string(term), classId,
                          std::to_string(year) + "-0" + std::to_string(term * 3) + "-20", subjects);
                // Stepping by kClasses visits just the students dealt to this class: 5, 65, 125
                // and so on for class 5.
                for (std::size_t s = static_cast<std::size_t>(c); s < studentIds_.size(); s += kClasses) {
                    for (const char* subject : kSubjects) {
                        exam.marks[studentIds_[s]][subject] = static_cast<double>(amount(20, 100)) + 0.5;
                    }
                }
                data_.exams.put(exam.id, exam);
            }
        }
    }

    void makeShifts() {
        // Going back 199 days puts the last of the 200 shifts on the end's own day.
        LocalTime day = end_.startOfDay().addDays(-199);
        for (int i = 0; i < 200; ++i, day = day.addDays(1)) {
            Shift shift(LocalTime{day.year, day.month, day.day, 7, 30}, 50000, "Front desk");
            // The last shift gets no closing time and no count, so the school has one shift still
            // open.
            if (i < 199) {
                shift.closedAt = LocalTime{day.year, day.month, day.day, 17, 0};
                shift.counted = amount(500000, 900000);
            }
            shift.moves.push_back(CashMove{-2000, "Petty cash", LocalTime{day.year, day.month, day.day, 12}});
            data_.shifts.push_back(shift);
        }
        for (int i = 0; i < 5; ++i) data_.heldBills.emplace_back(end_);
    }

    // Writes the collections that are complete by now. Counters wait for the last sale number and
    // charges for makeFees, while sales, moves, attendance and entries are saved by period in
    // their own steps.
    void saveCollections() {
        store_.save(data_, DocRef::of(DocRef::Kind::settings));
        store_.save(data_, DocRef::of(DocRef::Kind::products));
        store_.save(data_, DocRef::of(DocRef::Kind::students));
        store_.save(data_, DocRef::of(DocRef::Kind::suppliers));
        store_.save(data_, DocRef::of(DocRef::Kind::shifts));
        store_.save(data_, DocRef::of(DocRef::Kind::heldBills));
        store_.save(data_, DocRef::of(DocRef::Kind::staff));
        store_.save(data_, DocRef::of(DocRef::Kind::classes));
        store_.save(data_, DocRef::of(DocRef::Kind::exams));
    }

    SaleLine line(const Product& item) {
        SaleLine l;
        l.productId = item.id;
        l.name = item.name;
        l.sku = item.sku;
        l.qty = static_cast<double>(amount(1, 3));
        l.unitPrice = item.price;
        l.unitCost = item.cost;
        // The quantity is a whole number held in a double; it goes back to an integer so that the
        // money is multiplied in whole units.
        l.gross = item.price * static_cast<std::int64_t>(l.qty);
        l.total = l.gross;
        l.staffId = staffIds_[pick(staffIds_.size())];
        l.staffName = "Front desk";
        l.isService = item.isService;
        return l;
    }

    // Sales day by day, each day's document written as the checkout writes it, with the month's stock moves.
    void makeSales() {
        int number = 0;
        LocalTime day = end_.startOfDay().addDays(-(kSalesDays - 1));
        std::string month = isoMonth(day);
        for (int d = 0; d < kSalesDays; ++d, day = day.addDays(1)) {
            // On the first day of a new month the finished month is saved, named by its last day:
            // 1 November leads to 31 October. The save must come before the clear, which leaves
            // the list to the new month alone.
            if (isoMonth(day) != month) {
                store_.save(data_, DocRef::movesMonth(LocalTime::date(day.year, day.month, 1).addDays(-1)));
                data_.moves.clear();
                month = isoMonth(day);
            }
            // Only one day's sales are held at a time, which keeps memory small over the whole
            // run.
            data_.sales.clear();
            for (int s = 0; s < kSalesPerDay; ++s) {
                // Spreads the sales over the hours from 7 to 16: sale 799 gives 7 + 7990 / 800 =
                // 16.
                const LocalTime time{day.year, day.month, day.day, 7 + s * 10 / kSalesPerDay, s % 60, s % 59};
                std::vector<SaleLine> lines;
                for (int l = 0; l < kLinesPerSale; ++l)
                    lines.push_back(line(*data_.products.find(items_[pick(items_.size())])));
                std::int64_t total = 0;
                for (const SaleLine& l : lines) total += l.total;
                std::optional<std::string> customer;
                // One sale in four belongs to a student; the rest have no customer and an empty
                // name.
                if (s % 4 == 0) customer = studentIds_[pick(studentIds_.size())];
                Sale sale("S-" + padded(++number, 6), SaleKind::sale, time, lines,
                          {Payment{s % 3 ? PayMethod::cash : PayMethod::card, total}}, customer,
                          customer ? data_.students.find(*customer)->name : "", "Front desk", "",
                          TaxMode::exclusive);
                // Only goods leave stock, so service lines make no move. This must run before the
                // sale is moved into the list, as it reads the sale's lines.
                for (const SaleLine& l : sale.lines) {
                    if (l.isService) continue;
                    data_.moves.push_back(StockMove{l.productId, l.name, -l.qty, MoveReason::sale, time,
                                                    sale.number, "", l.unitCost});
                }
                data_.sales.push_back(std::move(sale));
            }
            store_.save(data_, DocRef::salesDay(day));
        }
        // The loop saves a month only when the next one begins, so the last month is still unsaved
        // here.
        store_.save(data_, DocRef::movesMonth(end_));
        // The 93 days of 800 sales leave the counter at 74400, the last number used.
        data_.counters.put("sale", number);
        store_.save(data_, DocRef::of(DocRef::Kind::counters));
    }

    static bool isSchoolDay(const LocalTime& day) {
        if (day.weekday() > 5 || day.month == 7 || day.month == 8) return false;
        return !((day.month == 12 && day.day >= 20) || (day.month == 1 && day.day <= 5));
    }

    void makeAttendance() {
        // Ten equally likely entries make a student present eight times in ten, absent once and
        // late once.
        static constexpr Mark kMarksByChance[] = {Mark::present, Mark::present, Mark::present, Mark::present,
                                                  Mark::present, Mark::present, Mark::present, Mark::present,
                                                  Mark::absent,  Mark::late};
        for (int year : {end_.year - 1, end_.year}) {
            // Starts each year empty, so the document saved below is made from that year's records
            // alone.
            data_.attendance.clear();
            for (LocalTime day = LocalTime::date(year, 1, 1); day.year == year && day <= end_;
                 day = day.addDays(1)) {
                if (!isSchoolDay(day)) continue;
                for (int c = 0; c < kClasses; ++c) {
                    std::map<std::string, Mark> marks;
                    for (std::size_t s = static_cast<std::size_t>(c); s < studentIds_.size(); s += kClasses) {
                        marks[studentIds_[s]] = kMarksByChance[pick(std::size(kMarksByChance))];
                    }
                    AttendanceDay record(classIds_[static_cast<std::size_t>(c)], dayKey(day), marks);
                    data_.attendance.put(attendanceKey(record.classId, record.date), record);
                }
            }
            store_.save(data_, DocRef::attendanceYear(year));
        }
    }

    // The twelve months up to the end's, each charged on its first day; a payment dated after the end is not
    // made yet, so that those students owe as they would on that day.
    void makeFees() {
        std::map<std::string, std::int64_t> balances;
        for (int back = 11; back >= 0; --back) {
            // Counts months from zero so that division gives the year back across a year's end:
            // for March 2025 and back = 11 the index is 24291, which is year 2024 and month 4.
            const int index = end_.year * 12 + (end_.month - 1) - back;
            const int year = index / 12;
            const int month = index % 12 + 1;
            const LocalTime chargedAt{year, month, 1, 8};
            const std::string key = std::to_string(year) + "-" + padded(month, 2);
            for (std::size_t s = 0; s < studentIds_.size(); ++s) {
                const Student& student = *data_.students.find(studentIds_[s]);
                const std::int64_t fee = data_.classes.find(student.classId)->monthlyFee;
                data_.charges.emplace_back(student.id, key, std::vector<FeeLine>{{"Tuition", fee}}, chargedAt,
                                           "");
                balances[student.id] += fee;
                // Days run from 2 to 26, which exist in every month and fall after the charge on
                // the 1st: student 30 pays on the 7th.
                const LocalTime paidAt{year, month, static_cast<int>(s % 25) + 2, 10};
                // Skipping here leaves the charge in the balance, so the student owes this month's
                // fee.
                if (paidAt > end_) continue;
                AccountEntry payment;
                // The id leaves out the year. It stays unique because twelve months in a row use
                // each month number once; a longer span would repeat ids.
                payment.id = "p" + padded(month, 2) + padded(static_cast<int>(s), 7);
                payment.party = std::string(kPartyCustomer);
                payment.partyId = student.id;
                payment.partyName = student.name;
                payment.amount = fee;
                payment.method = s % 2 ? PayMethod::cash : PayMethod::mobile;
                payment.time = paidAt;
                payment.note = "Fees " + key;
                data_.entries.push_back(payment);
                balances[student.id] -= fee;
            }
        }
        for (const auto& [id, balance] : balances) data_.students.find(id)->balance = balance;
        store_.save(data_, DocRef::of(DocRef::Kind::charges));
        // The students were first saved before any balance existed, so they are written again.
        store_.save(data_, DocRef::of(DocRef::Kind::students));
        // Twelve months touch at most two calendar years, the end's and the one before.
        for (int year : {end_.year - 1, end_.year})
            store_.save(data_, DocRef::entriesYear(LocalTime::date(year, 1, 1)));
    }

    LocalTime end_;
    FileStore store_;
    DataSet data_;
    // The seed is fixed, so the same calls in the same order draw the same values. A draw added to
    // an early step shifts those of all later steps.
    std::mt19937_64 rng_{20251215};
    std::vector<std::string> staffIds_, classIds_, studentIds_, items_;
};

}  // namespace

// The end file is written after the run, so a run that throws does not write one.
void writeLargeSchool(const std::filesystem::path& parent, const LocalTime& end) {
    Generator(parent, end).run();
    std::ofstream(parent / kEndFileName) << end.toText() << '\n';
}

// Falls back to kLargeSchoolNow when the file is missing, empty or does not hold a readable time.
// Only the text up to the first white space is read.
LocalTime largeSchoolNow(const std::filesystem::path& parent) {
    std::ifstream in(parent / kEndFileName);
    std::string text;
    if (in >> text) {
        if (const auto end = tryParseTime(text)) return *end;
    }
    return kLargeSchoolNow;
}

// Deletes whatever is at scratch first, so it must not be a folder whose contents are still
// needed. The result serves as a parent folder in its turn.
std::filesystem::path copyLargeSchool(const std::filesystem::path& parent,
                                      const std::filesystem::path& scratch) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::filesystem::copy(parent / "tessaro", scratch / "tessaro", std::filesystem::copy_options::recursive);
    // The end file is optional, and copy_file would throw without it. A copy lacking it falls back
    // to the same default time as its source.
    if (std::filesystem::exists(parent / kEndFileName))
        std::filesystem::copy_file(parent / kEndFileName, scratch / kEndFileName);
    return scratch;
}

}  // namespace tessaro::bench
